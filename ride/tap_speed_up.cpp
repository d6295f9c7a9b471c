/*
 * Keeps one running tap count and turns it into a single 0 to 1 ramp that drives both the returned
 * speed and the particle's start speed.
 */
#include "ride/tap_speed_up.h"

#include "engine/anim/particle_system.h"
#include "engine/core/scene_object.h"

#include <algorithm>
#include <climits>

float TapSpeedUp::Tap(const Speeds& speeds, engine::ParticleSystem* particle) {
    // Counting goes on past MaxTapCount (only the speed stops growing).
    if (tapCount < INT_MAX) ++tapCount;
    // With MaxTapCount at 10 the fourth tap gives 0.4.
    const float t = std::clamp(static_cast<float>(tapCount) / static_cast<float>(MaxTapCount), 0.0f, 1.0f);
    if (particle && tapCount >= ParticleTapCount) {
        if (tapCount == ParticleTapCount) particle->sceneObject().SetActive(true);
        particle->startSpeed = speeds.firstParticle + (speeds.maxParticle - speeds.firstParticle) * t;
    }
    return speeds.start + (speeds.max - speeds.start) * t;
}
