// Makes the upgrades and the taps felt in the slingshot ride: Speed raises the ride's playback speed, and the
// speed at the road's end together with Roller sets how hard the wagon is thrown into the crates.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"

class WagonAnimVersion;
class WagonFallDown;

namespace scenes {

class RideTuning : public engine::Component {
public:
    engine::Ref<WagonAnimVersion> Wagon;
    engine::Ref<WagonFallDown> FallDown;
    float BaseSpeed = 1;          // the ride's cruising speed with no Speed level
    float TapSpeedUp = 1.6f;      // all the taps that count make the ride this much faster
    float BaseThrowForward = 15;  // the throw of a ride at BaseSpeed with no Roller level
    float BaseThrowUp = 5;
    float MaxThrow = 1.6f;        // the throw never reaches this: the wagon stays over the landing field
    float ThrowEasing = 0.15f;    // the last stretch below MaxThrow, where the throw eases towards it

    // The throw's factor for a ride ending at `rideSpeed` with the given Roller factor: the square root of the
    // speed over BaseSpeed (the flight's length grows with the square of the throw), times Roller, at least 1
    // and always below MaxThrow, growing with either.
    float ThrowFactor(float rideSpeed, float roller) const;

protected:
    void Start() override;
    // While the wagon rides, the throw follows its speed, so the last tap before the ramp still counts.
    void LateUpdate() override;

private:
    void OnGameStart();

    float roller = 1;
    engine::MissingReference missing;
};

}  // namespace scenes
