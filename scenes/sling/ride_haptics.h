// On the launched wagon's object: a light haptic per tap while it rides, a heavy one when it lands on the ground,
// a success one for every purchase.
#pragma once

#include "data/upgrade_types.h"
#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "ride/wagon_anim_version.h"
#include "toolkit/touch_input.h"

// Plays through HapticManager::Instance; without one it plays nothing (the Vibration setting is its business).
class RideHaptics : public engine::Component {
public:
    engine::Ref<WagonAnimVersion> Wagon;
    // Seconds between tap haptics: a quick player taps some 8 times a second, so each real tap still buzzes
    // while a burst of touches cannot make the motor hum.
    float tapInterval = 0.1f;

protected:
    // Subscribes to the touch manager's taps and the upgrade registry's purchases.
    void Start() override;
    // The wagon's first contact with a collider tagged "Ground".
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void OnTouchBegan(VelkTools::TouchInput touch);
    void OnUpgrade(UpgradeTypes type);

    bool hasLanded = false;
    engine::MissingReference missing;
};
