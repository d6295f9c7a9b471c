// Fills the HUD's level bar with the slingshot level's progress: the ride up to RideShare, the flight after.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "scenes/shared/flight_record.h"

namespace engine {
class Animator;
}
class WagonAnimVersion;

namespace scenes {

// On the wagon's object, beside the ride's animator.
class RideProgress : public engine::Component {
public:
    engine::Ref<WagonAnimVersion> Wagon;
    engine::Ref<FlightRecord> Record;
    engine::Ref<engine::Image> Bar;
    float RideShare = 0.8f;
    float FlightLength = 40;  // a usual flight; a longer one fills the bar before it lands

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Animator> animator;
};

}  // namespace scenes
