// The roller-coaster game's feel in the hand, on the player's wagon: a light haptic per tap while the train
// rides (the taps that speed it up), a success one for every purchase. As the sling game's ride, through
// HapticManager::Instance; without one nothing plays (the Vibration setting is its business).
#pragma once

#include "data/upgrade_types.h"
#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "toolkit/touch_input.h"

class Wagon;

namespace scenes {

class CoasterHaptics : public engine::Component {
public:
    engine::Ref<::Wagon> Wagon;
    // As the sling game's: each real tap of a quick player buzzes, a burst of touches cannot make the motor hum.
    float tapInterval = 0.1f;

    // On the track and not rolling to a stop: the wagon's taps count.
    static bool TapsCount(const ::Wagon& wagon);

protected:
    // Subscribes to the touch manager's taps and the upgrade registry's purchases.
    void Start() override;

private:
    void OnTouchBegan(VelkTools::TouchInput touch);
    void OnUpgrade(UpgradeTypes type);

    engine::MissingReference missing;
};

}  // namespace scenes
