// The ride's speed effect as two streaks along the wagon's sides: the more the taps have sped it up (the
// emitter's start speed), the denser, longer and bigger the streaks.
#pragma once

#include "engine/anim/particle_system.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace scenes {

class SpeedStreak : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> Twin;  // the other side's streak, a child of this one
    float SlowSpeed = 5;                       // the emitter's start speed with no taps
    float FastSpeed = 50;                      // and after the most taps that count

    // 0 with no taps, 1 at full speed.
    float strength() const;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::ParticleSystem> emitter;
};

// Turns `trail` (the wagon's speed particle, whose object the wagon activates) into the streaks: it moves to the
// left of the wagon's nose streaming back, and a twin on the right follows its settings.
SpeedStreak& MakeSpeedStreak(engine::World& world, engine::ParticleSystem& trail, float slowSpeed, float fastSpeed);

}  // namespace scenes
