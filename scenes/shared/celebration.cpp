#include "scenes/shared/celebration.h"

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/camera.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "flow/game_play_manager.h"
#include "ride/npc.h"
#include "scenes/screens/widgets.h"
#include "scenes/shared/shapes.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

namespace scenes {

namespace {

constexpr const char* NoGamePlay = "Celebration has no GamePlayManager in the scene; level ends show nothing";

// Where the burst goes up from, in the camera's view: this far ahead, this far below its middle.
constexpr float ConfettiAhead = 7;
constexpr float ConfettiBelow = 2.8f;

}  // namespace

void Celebration::Start() {
    if (missing.Check(*this, GamePlayManager::Instance, NoGamePlay)) {
        GamePlayManager::Instance->OnLevelEnd.Subscribe(this, &Celebration::LevelEnd);
    }
}

void Celebration::LevelEnd(bool won) {
    if (moodNow != Mood::Waiting) return;
    if (won) {
        Win();
    } else {
        Lose();
    }
}

void Celebration::Win() {
    moodNow = Mood::Won;
    CuePassengers(CelebrateTrigger);
    engine::Camera* const camera = world().mainCamera();
    if (!missing.Check(*this, Confetti, "Celebration has no Confetti") || !camera) return;
    // Before the camera wherever it has got to, so the player sees it whatever the shot.
    const engine::Transform& eye = camera->transform();
    Confetti->SetPositionAndRotation(eye.position() + eye.forward() * ConfettiAhead - eye.up() * ConfettiBelow,
                                     eye.rotation());
    StartRoutine(Burst());
}

engine::Routine Celebration::Burst() {
    for (const engine::Ref<engine::ParticleSystem>& emitter : Emitters) {
        if (emitter) emitter->emissionRate = ConfettiRate;
    }
    co_await engine::WaitSeconds{BurstSeconds};
    // The pieces in the air fall on; no more come.
    for (const engine::Ref<engine::ParticleSystem>& emitter : Emitters) {
        if (emitter) emitter->emissionRate = 0;
    }
}

void Celebration::Lose() {
    moodNow = Mood::Lost;
    CuePassengers(SlumpTrigger);
    if (!missing.Check(*this, Shade, "Celebration has no Shade")) return;
    engine::Image& shade = *Shade;
    shade.color.a = 0;
    shade.sceneObject().SetActive(true);
    world().service<engine::TweenRunner>().Value(
        shade, [&shade] { return shade.color.a; }, [&shade](float alpha) { shade.color.a = alpha; }, ShadeAlpha,
        ShadeSeconds);
}

void Celebration::CuePassengers(const char* trigger) {
    // Once, at the level's end: every live passenger in the scene, seated or thrown out.
    for (const auto& object : world().objects().all()) {
        if (!object->IsAlive() || object->isTemplate() || !object->activeInHierarchy()) continue;
        const Npc* const npc = object->GetComponent<Npc>();
        if (npc && npc->animator()) npc->animator()->SetTrigger(trigger);
    }
}

Celebration& BuildCelebration(engine::World& world) {
    engine::SceneObject& confetti = world.CreateObject("Confetti");
    Celebration& celebration = world.CreateObject("Celebration").AddComponent<Celebration>();
    celebration.Confetti = engine::Ref<engine::Transform>(confetti.transform());
    // Five colours from five spots across the bottom of the view, up and a little away from the camera.
    const glm::vec4 colours[] = {Rgb(235, 60, 70), Rgb(250, 210, 40), Rgb(60, 140, 240), Rgb(70, 200, 100),
                                 Rgb(240, 110, 200)};
    for (int i = 0; i < 5; ++i) {
        engine::SceneObject& spot = world.CreateObject("Confetti" + std::to_string(i), &confetti.transform());
        const float across = static_cast<float>(i - 2);
        spot.transform().SetLocalPosition({1.3f * across, 0, 0});
        // Mostly up, the outer ones leaning in.
        spot.transform().SetLocalRotation(engine::Euler(0, 0, 7.5f * across) * engine::Euler(-78, 0, 0));
        auto& emitter = spot.AddComponent<engine::ParticleSystem>();
        emitter.emissionRate = 0;
        emitter.startSpeed = 7.5f;
        emitter.startLifetime = 2.4f;
        emitter.startSize = 0.16f;
        emitter.startColor = colours[i];
        emitter.coneAngle = 28;
        emitter.gravityModifier = 0.45f;
        emitter.seed = 101 + static_cast<std::uint64_t>(i);
        celebration.Emitters.emplace_back(emitter);
    }

    // Its own canvas under the pages' (which draw at 10), so the end page shows bright over it.
    engine::SceneObject& canvasObject = world.CreateObject("CelebrationShade");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.sortingOrder = 5;
    canvasObject.AddComponent<engine::RectTransform>();
    engine::SceneObject& shadeObject = MakeStretchedWidget(world, "Shade", canvasObject);
    auto& shade = shadeObject.AddComponent<engine::Image>();
    shade.color = {0.16f, 0.17f, 0.22f, 0};
    shade.raycastTarget = false;
    shadeObject.SetActive(false);
    celebration.Shade = engine::Ref<engine::Image>(shade);
    return celebration;
}

}  // namespace scenes
