// On the kick game's falling player: the boot when the kick sends it flying, a "boing" at every bounce, and the thud
// of the landing that ends its flight.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "fall/fall_player.h"

namespace scenes {

class KickSounds : public engine::Component {
public:
    engine::Ref<FallPlayer> Player;

protected:
    void LateUpdate() override;

private:
    bool wasFalling = false;
    bool wasOver = false;
    int lastBounces = 0;
    engine::MissingReference missing;
};

}  // namespace scenes
