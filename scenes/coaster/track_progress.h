// Fills the HUD's level bar with the roller-coaster ride: the player's wagon's way round the track.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

class Wagon;

namespace scenes {

class TrackProgress : public engine::Component {
public:
    engine::Ref<Wagon> Player;
    engine::Ref<engine::Image> Bar;

protected:
    void LateUpdate() override;
};

}  // namespace scenes
