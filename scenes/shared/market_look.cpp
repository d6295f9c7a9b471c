/*
 * Turns the worn market items into colours and puts them on a wagon. WornLook gives an optional
 * colour for each of skin, hover and trail; DressWagon paints the shell and builds the emitters
 * switched off. MarketFittings holds those emitters and switches them on at the game's start. An
 * empty colour leaves its part of the wagon as it was.
 */
#include "scenes/shared/market_look.h"

#include "engine/anim/particle_system.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/shape_renderer.h"
#include "flow/game_play_manager.h"

namespace scenes {

namespace {

std::optional<glm::vec4> ColorOf(const ScriptableExample* item) {
    return item ? ParseItemColor(item->Color) : std::nullopt;
}

// A null car, a car without a "Body" child or a Body without a ShapeRenderer is passed over
// quietly, so the caller need not check for a template first.
void Paint(engine::Transform* car, glm::vec4 color) {
    engine::Transform* const body = car ? car->Find("Body") : nullptr;
    engine::ShapeRenderer* const shape = body ? body->sceneObject().GetComponent<engine::ShapeRenderer>() : nullptr;
    if (shape) shape->color = color;
}

// Filled by position at the calls, so the order of these fields matters: {6, 50, 0.3f, 0.3f, 10}
// is speed 6, rate 50, lifetime 0.3, size 0.3, cone 10.
struct Stream {
    float speed;
    float rate;
    float lifetime;
    float size;
    float cone;
};

engine::SceneObject& Emitter(engine::World& world, engine::Transform& parent, const char* name, glm::vec3 at,
                             glm::vec3 euler, glm::vec4 color, const Stream& stream) {
    engine::SceneObject& object = world.CreateObject(name, &parent);
    object.transform().SetLocalPosition(at);
    object.transform().SetLocalRotation(engine::Euler(euler.x, euler.y, euler.z));
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.startSpeed = stream.speed;
    particles.emissionRate = stream.rate;
    particles.startLifetime = stream.lifetime;
    particles.startSize = stream.size;
    particles.coneAngle = stream.cone;
    particles.startColor = color;
    return object;
}

}  // namespace

MarketLook WornLook(const MarketCatalogue& catalogue) {
    return {ColorOf(market::Worn(catalogue, MarketItemType::Skin)), ColorOf(market::Worn(catalogue, MarketItemType::Hover)),
            ColorOf(market::Worn(catalogue, MarketItemType::Trail))};
}

// Call it once per wagon: a further call with a hover or trail colour adds another MarketFittings
// and more emitters beside the first.
void DressWagon(engine::World& world, engine::Transform& wagon, engine::Transform* carTemplate, const MarketLook& look) {
    if (look.shell) {
        Paint(&wagon, *look.shell);
        Paint(carTemplate, *look.shell);
    }
    if (!look.hover && !look.trail) return;
    auto& fittings = wagon.sceneObject().AddComponent<MarketFittings>();
    if (look.hover) {
        // Two jets blowing down from under the wagon's floor, one at each end.
        engine::SceneObject& jets = world.CreateObject("HoverJets", &wagon);
        for (const float z : {-0.8f, 0.8f}) {
            Emitter(world, jets.transform(), "Jet", {0, 0.1f, z}, {90, 0, 0}, *look.hover, {6, 50, 0.3f, 0.3f, 10});
        }
        // Switching off the parent silences both jets, so one entry in Lit serves the pair.
        jets.SetActive(false);
        fittings.Lit.emplace_back(jets);
    }
    if (look.trail) {
        // Wide and long-lived, streaming from the tail: the wagon draws a line through the sky.
        engine::SceneObject& trail = Emitter(world, wagon, "MarketTrail", {0, 0.7f, -1.4f}, {0, 180, 0}, *look.trail,
                                             {2, 60, 0.8f, 0.28f, 6});
        // The emitter hangs straight from the wagon, so it is switched off itself, with no parent
        // object between.
        trail.SetActive(false);
        fittings.Lit.emplace_back(trail);
    }
}

void MarketFittings::Start() {
    if (!missing.Check(*this, GamePlayManager::Instance, "MarketFittings has no GamePlayManager in the scene")) return;
    GamePlayManager::Instance->OnGameStart.Subscribe(this, &MarketFittings::OnGameStart);
}

void MarketFittings::OnGameStart() {
    for (const engine::Ref<engine::SceneObject>& object : Lit) {
        // The reference is tested because the object may be gone by the time the game starts.
        if (object) object->SetActive(true);
    }
}

}  // namespace scenes
