/*
 * Keeps a ring of emitter pairs, one for dust and one for splinters, that are built once and then
 * reused in turn. BuildCrateBursts creates the pairs silent and stores each one's working rates in
 * its Puff. Burst moves the next pair into place and switches those rates on; Update counts the
 * puff's time down and sets them back to zero.
 */
#include "scenes/sling/crate_bursts.h"

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "scenes/shared/shapes.h"

#include <glm/common.hpp>

#include <string>

namespace scenes {

void CrateBursts::Burst(glm::vec3 at, glm::vec4 color) {
    // With eight slots the ninth burst gets the first pair again, even if that one is still
    // emitting. The index moves on before the null check, so a pair that is gone costs one burst
    // and does not block the ring.
    Puff& puff = puffs[static_cast<std::size_t>(next)];
    next = (next + 1) % Count;
    if (!puff.dust || !puff.splinters) return;
    puff.dust->transform().SetPosition(at);
    puff.splinters->transform().SetPosition(at);
    puff.splinters->startColor = glm::vec4(glm::vec3(color) * 0.8f, 1);
    puff.dust->emissionRate = puff.dustRate;
    puff.splinters->emissionRate = puff.splinterRate;
    // Set, not added to: a pair taken again in mid-puff gets just the full 0.08 seconds.
    puff.left = PuffSeconds;
}

void CrateBursts::Update() {
    const float seconds = time().deltaTime;
    for (Puff& puff : puffs) {
        if (puff.left <= 0) continue;
        puff.left -= seconds;
        // Emission stops on the frame that crosses zero. At 60 frames a second that is the fifth
        // Update, after about 0.083 seconds and some 37 grains of dust at 450 a second.
        if (puff.left > 0) continue;
        // The emitted ones fly on and fade; no more come.
        if (puff.dust) puff.dust->emissionRate = 0;
        if (puff.splinters) puff.splinters->emissionRate = 0;
    }
}

namespace {

engine::ParticleSystem& Emitter(engine::World& world, engine::Transform& parent, std::string name) {
    engine::SceneObject& object = world.CreateObject(std::move(name), &parent);
    object.transform().SetRotation(engine::Euler(-90, 0, 0));  // +z up: the puff rises
    return object.AddComponent<engine::ParticleSystem>();
}

}  // namespace

CrateBursts& BuildCrateBursts(engine::World& world) {
    engine::SceneObject& object = world.CreateObject("CrateBursts");
    CrateBursts& bursts = object.AddComponent<CrateBursts>();
    for (int i = 0; i < CrateBursts::Count; ++i) {
        CrateBursts::Puff& puff = bursts.puffs[static_cast<std::size_t>(i)];
        engine::ParticleSystem& dust = Emitter(world, object.transform(), "Dust" + std::to_string(i));
        dust.startSpeed = 3;
        dust.startLifetime = 0.9f;
        dust.startSize = 0.9f;
        dust.startColor = Rgb(225, 205, 170);
        dust.coneAngle = 85;
        dust.gravityModifier = 0.15f;
        dust.seed = 11 + static_cast<std::uint64_t>(i);
        puff.dustRate = 450;
        dust.emissionRate = 0;
        engine::ParticleSystem& splinters = Emitter(world, object.transform(), "Splinters" + std::to_string(i));
        splinters.startSpeed = 9;
        splinters.startLifetime = 1.1f;
        splinters.startSize = 0.22f;
        splinters.coneAngle = 75;
        splinters.gravityModifier = 1.5f;
        splinters.seed = 41 + static_cast<std::uint64_t>(i);
        puff.splinterRate = 350;
        splinters.emissionRate = 0;
        // Room for a whole puff up front: the crash allocates nothing.
        dust.Reserve(static_cast<std::size_t>(puff.dustRate * dust.startLifetime) + 2);
        // Rate times lifetime bounds how many are alive at once: 350 * 1.1 is about 385, and the 2
        // covers rounding down. Both values must be set before this.
        splinters.Reserve(static_cast<std::size_t>(puff.splinterRate * splinters.startLifetime) + 2);
        puff.dust = engine::Ref<engine::ParticleSystem>(dust);
        puff.splinters = engine::Ref<engine::ParticleSystem>(splinters);
    }
    return bursts;
}

}  // namespace scenes
