// The end page's flight figures: the distance flown and this game's best distance.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "scenes/shared/flight_record.h"

namespace scenes {

class EndStats : public engine::Component {
public:
    engine::Ref<FlightRecord> Record;
    engine::Ref<engine::Text> Distance;  // hidden in a game without a flight
    engine::Ref<engine::Text> Best;

protected:
    // The page shows: the figures as they are now.
    void OnEnable() override;

private:
    engine::MissingReference missing;
};

}  // namespace scenes
