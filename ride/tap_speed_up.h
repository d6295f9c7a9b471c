// The ride's tap speed-up, the same for both kinds of wagon: each tap raises the speed from the wagon's start
// speed toward its top speed (reached at MaxTapCount taps); from the third tap on the speed particle shows and
// quickens the same way.
#pragma once

namespace engine {
class ParticleSystem;
}  // namespace engine

class TapSpeedUp {
public:
    static constexpr int MaxTapCount = 10;
    static constexpr int ParticleTapCount = 3;

    struct Speeds {
        float start;          // the wagon's speed before any tap
        float max;            // its speed from MaxTapCount taps on
        float firstParticle;  // the particle's start speed at no tap
        float maxParticle;    // and from MaxTapCount taps on
    };

    // Counts one tap (saturating at INT_MAX instead of overflowing) and returns the wagon's new speed. A null
    // particle is skipped: the wagon has reported it missing.
    float Tap(const Speeds& speeds, engine::ParticleSystem* particle);

    int count() const { return tapCount; }

private:
    int tapCount = 0;
};
