#include "engine/anim/particle_system.h"

#include "engine/anim/animator_runner.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr glm::vec3 Gravity{0, -9.81f, 0};
// A guard against absurd settings: more than this many live particles are never kept.
constexpr float MaxCapacity = 100000;

float NonNegative(float value) { return std::isfinite(value) && value > 0 ? value : 0.0f; }

}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      startSpeed(other.startSpeed),
      emissionRate(other.emissionRate),
      startLifetime(other.startLifetime),
      startSize(other.startSize),
      startColor(other.startColor),
      coneAngle(other.coneAngle),
      gravityModifier(other.gravityModifier),
      seed(other.seed) {}

void ParticleSystem::Awake() {
    generator.Seed(seed);
    world().service<AnimatorRunner>().Add(*this);
}

void ParticleSystem::OnDestroy() {
    AnimatorRunner& runner = world().service<AnimatorRunner>();
    runner.Remove(*this);
    buffer.clear();
    runner.KeepParticleRoom(std::move(buffer));
    buffer = {};
}

void ParticleSystem::OnEnable() {
    Clear();
    emitted = 0;
}

void ParticleSystem::OnDisable() { Clear(); }

void ParticleSystem::Reserve(std::size_t particles) {
    const std::size_t wanted = std::min(particles, static_cast<std::size_t>(MaxCapacity));
    if (buffer.capacity() >= wanted) return;
    // The room an emitter of an earlier scene left behind serves as it is.
    std::vector<Particle> room = world().service<AnimatorRunner>().TakeParticleRoom(wanted);
    if (room.capacity() == wanted) {
        room.assign(buffer.begin(), buffer.end());
        buffer.swap(room);
    } else {
        buffer.reserve(wanted);
    }
}

void ParticleSystem::Clear() {
    buffer.clear();
    due = 0;
    clock = 0;
    nextDeath = std::numeric_limits<double>::infinity();
}

glm::vec3 ParticleSystem::Pull() const { return Gravity * (std::isfinite(gravityModifier) ? gravityModifier : 0.0f); }

glm::vec3 ParticleSystem::PositionOf(const Particle& particle) const {
    const float age = AgeOf(particle);
    return particle.origin + particle.velocity * age + Pull() * (0.5f * age * age);
}

glm::vec3 ParticleSystem::ConeDirection(float capHeight) {
    // Uniform over the spherical cap around +z.
    const float cosTheta = 1 - generator.Value() * capHeight;
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = generator.Value() * glm::two_pi<float>();
    return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

void ParticleSystem::Retire() {
    double earliest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < buffer.size();) {
        Particle& particle = buffer[i];
        const double death = particle.born + particle.lifetime;
        if (clock >= death) {
            particle = buffer.back();  // order is not kept: the renderer does not need it
            buffer.pop_back();
            continue;
        }
        earliest = std::min(earliest, death);
        ++i;
    }
    nextDeath = earliest;
}

void ParticleSystem::Simulate(float seconds) {
    if (!(seconds > 0)) return;  // a paused clock holds the particles as they are
    clock += seconds;
    if (!buffer.empty() && clock >= nextDeath) Retire();

    const float rate = NonNegative(emissionRate);
    const float lifetime = NonNegative(startLifetime);
    if (rate == 0 || lifetime == 0) return;
    const float wanted = std::min(std::ceil(rate * lifetime) + 1, MaxCapacity);
    if (static_cast<float>(buffer.capacity()) < wanted) buffer.reserve(static_cast<std::size_t>(wanted));

    due = std::min(due + rate * seconds, static_cast<float>(buffer.capacity()));
    // Born where the emitter is drawn, so a trail behind a moving body starts at the body as seen.
    const glm::vec3 origin = transform().drawnPosition();
    const glm::quat facing = transform().drawnRotation();
    const float launchSpeed = std::isfinite(startSpeed) ? startSpeed : 0.0f;
    const float angle = glm::radians(std::clamp(std::isfinite(coneAngle) ? coneAngle : 0.0f, 0.0f, 180.0f));
    const float capHeight = 1 - std::cos(angle);
    while (due >= 1) {
        due -= 1;
        // Emitted `age` seconds ago, between the frames: spreads a frame's particles instead of bunching them.
        const float age = std::min(due / rate, seconds);
        if (buffer.size() == buffer.capacity() || age >= lifetime) continue;
        const glm::vec3 velocity = facing * ConeDirection(capHeight) * launchSpeed;
        const double born = clock - age;
        buffer.push_back({origin, velocity, born, lifetime, startSize, startColor});
        nextDeath = std::min(nextDeath, born + lifetime);
        ++emitted;
    }
}

}  // namespace engine
