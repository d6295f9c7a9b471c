// A particle emitter: emits from its object along a cone while active and enabled, simulated by the animator runner.
#pragma once

#include "engine/core/component.h"
#include "engine/core/random.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace engine {

class ParticleSystem final : public Component {
public:
    // A particle's flight follows from its launch (PositionOf), so no frame has to move it: a run that draws
    // nothing pays only for births and deaths.
    struct Particle {
        glm::vec3 origin;    // world space, where it was launched
        glm::vec3 velocity;  // at its launch
        double born;         // on the emitter's clock
        float lifetime;
        float size;
        glm::vec4 color;
    };

    // Settable at any time; a change reaches the particles emitted after it.
    float startSpeed = 5;         // metres per second along the emission direction
    float emissionRate = 20;      // particles per second
    float startLifetime = 1;      // seconds
    float startSize = 0.1f;       // metres, the side of the drawn quad
    glm::vec4 startColor{1, 1, 1, 1};
    float coneAngle = 25;         // degrees off the object's forward axis (+z), 0 = a straight jet
    float gravityModifier = 0;    // times the world's gravity
    std::uint64_t seed = 1;       // the emitter's own generator, so visual randomness leaves gameplay's alone

    ParticleSystem() = default;
    // Copies the configuration; the copy starts without particles.
    ParticleSystem(const ParticleSystem& other);

    // The live particles, in no particular order.
    std::span<const Particle> particles() const { return buffer; }
    // Seconds since the particle was launched.
    float AgeOf(const Particle& particle) const { return static_cast<float>(clock - particle.born); }
    // Where the particle is now, in world space: launched along its velocity, pulled by the emitter's gravity.
    glm::vec3 PositionOf(const Particle& particle) const;
    // Room for emissionRate x startLifetime particles (grows only when those are raised).
    std::size_t capacity() const { return buffer.capacity(); }
    // Makes room for `particles` now, so an effect that will raise its rate later allocates nothing then.
    void Reserve(std::size_t particles);
    // Particles emitted since the emitter last started playing.
    std::uint64_t emittedCount() const { return emitted; }
    bool isPlaying() const { return isActiveAndEnabled(); }
    // Neither holding particles nor emitting: a frame has nothing to do for it.
    bool isIdle() const { return buffer.empty() && !(emissionRate > 0); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AnimatorRunner;
    // Advances the emitter's clock, retires the particles whose lifetime is over, then emits the ones due in
    // `seconds`.
    void Simulate(float seconds);
    void Retire();
    void Clear();
    glm::vec3 Pull() const;
    // `capHeight` is 1 - cos(cone angle): how far down from +z the directions reach.
    glm::vec3 ConeDirection(float capHeight);

    // The live particles. Its capacity is the room, reserved rather than filled, so a page of it is touched only
    // once particles reach it (an emitter that never plays costs no memory but its address range).
    std::vector<Particle> buffer;
    float due = 0;  // particles owed by the emission rate, fractional
    double clock = 0;  // seconds played since the emitter last started (double: a trail may play for hours)
    double nextDeath = std::numeric_limits<double>::infinity();  // no live particle dies before this
    std::uint64_t emitted = 0;
    Random generator;
};

}  // namespace engine
