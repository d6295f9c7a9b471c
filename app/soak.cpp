// The soak input: random touches, clicks on whichever buttons are showing, and scene reloads, for a wall time.
#include "app/soak.h"

#include "app/autoplay_buttons.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/click_button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_dispatcher.h"

#include <algorithm>
#include <string>

namespace app {

namespace {

// The logical screen the touches land on.
constexpr float ScreenWidth = 1080;
constexpr float ScreenHeight = 1920;
// How the actions are shared out: mostly touches and clicks, now and then a reload of the scene.
constexpr float GestureShare = 0.5f;
constexpr float ClickShare = 0.46f;
constexpr float LongestPause = 0.8f;
constexpr float LongestMove = 0.7f;

}  // namespace

Soak::Soak(double wallSeconds, std::uint64_t seed)
    : length(std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(wallSeconds))),
      random(seed) {}

bool Soak::Feed(engine::World& world, float frameSeconds) {
    const auto now = std::chrono::steady_clock::now();
    if (!started) {
        started = true;
        startedAt = now;
    }
    if (now - startedAt >= length) return false;
    ++fed;
    world.touches().BeginFrame();
    if (gesture.down) {
        PlayGesture(world, frameSeconds);
    } else if ((pauseLeft -= frameSeconds) <= 0) {
        StartAction(world);
        pauseLeft = Uniform(0, LongestPause);
    }
    return true;
}

void Soak::StartAction(engine::World& world) {
    const float choice = Uniform(0, 1);
    if (choice < GestureShare) {
        // A tap, a short drag or a long pull; now and then with a second finger.
        gesture = {Uniform(0, 1) < 0.1f ? 1 : 0, RandomPoint(), RandomPoint(), Uniform(0, LongestMove), true};
        world.touches().Press(gesture.finger, gesture.at);
        return;
    }
    if (choice < GestureShare + ClickShare) {
        FindShowingButtons(world);
        if (showing.empty()) return;
        std::uniform_int_distribution<std::size_t> pick(0, showing.size() - 1);
        // A button that cannot be clicked now is one more thing a player may try: its failure is not the soak's.
        (void)engine::ClickButton(world, showing[pick(random)]->name());
        return;
    }
    world.LoadScene(world.activeSceneName());
}

void Soak::PlayGesture(engine::World& world, float frameSeconds) {
    if (gesture.secondsLeft <= 0) {
        world.touches().Release(gesture.finger);
        gesture.down = false;
        return;
    }
    const float step = std::min(1.0f, frameSeconds / gesture.secondsLeft);
    gesture.at += (gesture.to - gesture.at) * step;
    gesture.secondsLeft -= frameSeconds;
    world.touches().Move(gesture.finger, gesture.at);
}

void Soak::FindShowingButtons(engine::World& world) {
    showing.clear();
    for (const engine::Graphic* widget : world.service<engine::PointerDispatcher>().widgets()) {
        const engine::SceneObject& object = widget->sceneObject();
        if (std::find(showing.begin(), showing.end(), &object) != showing.end()) continue;
        if (IsClickable(world, object.name())) showing.push_back(&object);
    }
}

float Soak::Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }

glm::vec2 Soak::RandomPoint() { return {Uniform(0, ScreenWidth), Uniform(0, ScreenHeight)}; }

void Soak::Report(const engine::World& world, std::ostream& out) const {
    const std::chrono::duration<double> wall = started ? std::chrono::steady_clock::now() - startedAt
                                                       : std::chrono::steady_clock::duration::zero();
    out << "soak: " << fed << " frames, " << world.sceneLoadCount() << " scene loads, " << wall.count()
        << " s of wall time\n";
}

}  // namespace app
