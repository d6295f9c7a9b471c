// Turns a faller's visible body head over heels while it is airborne, faster the faster it flies, and sets it
// upright again once it is down. The body's physics never turns (its rotation is frozen); only `Spin` does.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {
class Rigidbody;
}

namespace scenes {

class KickTumble : public engine::Component {
public:
    engine::Ref<engine::Transform> Spin;  // the pivot between the faller and its model
    float DegreesPerUnitSpeed = 24;       // turn rate per unit of flight speed
    float MostDegreesPerSecond = 540;
    float AirborneAbove = 1.6f;           // the faller's centre over the ground when it counts as airborne
    float UprightRate = 6;                // how fast a landed faller rights itself (most of the way in 0.4 s)

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Rigidbody> body;  // the faller's own; without one it only ever stands upright
};

}  // namespace scenes
