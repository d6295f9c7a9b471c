#include "scenes/sling/speed_streak.h"

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "scenes/shared/shapes.h"

#include <glm/common.hpp>

#include <algorithm>

namespace scenes {

namespace {
// The streak at no taps and at full speed: particles a second, their size and how long each lives.
constexpr float SlowRate = 60, FastRate = 260;
constexpr float SlowSize = 0.16f, FastSize = 0.36f;
constexpr float SlowLife = 0.25f, FastLife = 0.45f;
}  // namespace

float SpeedStreak::strength() const {
    if (!emitter || FastSpeed <= SlowSpeed) return 0;
    return std::clamp((emitter->startSpeed - SlowSpeed) / (FastSpeed - SlowSpeed), 0.0f, 1.0f);
}

void SpeedStreak::Awake() { emitter = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>()); }

void SpeedStreak::Update() {
    if (!emitter) return;
    const float t = strength();
    emitter->emissionRate = glm::mix(SlowRate, FastRate, t);
    emitter->startSize = glm::mix(SlowSize, FastSize, t);
    emitter->startLifetime = glm::mix(SlowLife, FastLife, t);
    if (!Twin) return;
    Twin->startSpeed = emitter->startSpeed;
    Twin->emissionRate = emitter->emissionRate;
    Twin->startSize = emitter->startSize;
    Twin->startLifetime = emitter->startLifetime;
}

SpeedStreak& MakeSpeedStreak(engine::World& world, engine::ParticleSystem& trail, float slowSpeed, float fastSpeed) {
    // Beside the nose, streaming back, up and a little out: past the riding camera on both sides.
    engine::Transform& left = trail.transform();
    engine::Transform* const car = left.parent();
    left.SetLocalPosition({-0.9f, 0.8f, 1.2f});
    left.SetLocalRotation(engine::Euler(-26, 192, 0));
    trail.startColor = Rgb(235, 250, 255);
    trail.coneAngle = 5;
    // The twin is the left one's child, so it shows and hides with it, posed as its mirror on the wagon.
    engine::SceneObject& right = world.CreateObject("SpeedParticleRight", &left);
    if (car) {
        right.transform().SetPositionAndRotation(car->TransformPoint({0.9f, 0.8f, 1.2f}),
                                                 car->rotation() * engine::Euler(-26, 168, 0));
    }
    auto& twin = right.AddComponent<engine::ParticleSystem>();
    twin.startColor = trail.startColor;
    twin.coneAngle = trail.coneAngle;
    twin.seed = trail.seed + 1;
    // Room for the densest streak up front: the taps raise the rate during the ride without allocating.
    const auto most = static_cast<std::size_t>(FastRate * FastLife) + 2;
    trail.Reserve(most);
    twin.Reserve(most);
    auto& streak = trail.sceneObject().AddComponent<SpeedStreak>();
    streak.Twin = engine::Ref<engine::ParticleSystem>(twin);
    streak.SlowSpeed = slowSpeed;
    streak.FastSpeed = fastSpeed;
    return streak;
}

}  // namespace scenes
