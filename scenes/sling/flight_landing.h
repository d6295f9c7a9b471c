// Tells the level's flight record where the thrown wagon first touched the ground, and pays a coin for every
// passenger it throws out there: each car bought carries two more.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "scenes/shared/flight_record.h"

class WagonAnimVersion;

namespace scenes {

// On the wagon's own object, beside its falling-wagon physics, which receive the same contact.
class FlightLanding : public engine::Component {
public:
    engine::Ref<WagonAnimVersion> Wagon;
    engine::Ref<FlightRecord> Record;
    engine::Ref<GameMenuHandler> Hud;

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool landed = false;
    engine::MissingReference missing;
};

}  // namespace scenes
