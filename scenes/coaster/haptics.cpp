/*
 * Passes touches and purchases on to the HapticManager, which is looked up at each event.
 * TapsCount decides which touches matter; CoasterSounds asks it too, so a tap's haptic and its
 * sound follow one rule.
 */
#include "scenes/coaster/haptics.h"

#include "data/upgrade_manager.h"
#include "flow/haptic_manager.h"
#include "ride/wagon.h"
#include "toolkit/touch_manager.h"

namespace scenes {

bool CoasterHaptics::TapsCount(const ::Wagon& wagon) { return wagon.isWagonOnRoad && !wagon.willStop(); }

void CoasterHaptics::Start() {
    // Before the first frame: the haptics may be added to a wagon that is awake already.
    engine::RequireConfigured(*this, "CoasterHaptics", {{Wagon, "Wagon; taps play no haptic"}});
    if (missing.Check(*this, VelkTools::TouchManager::Instance, "CoasterHaptics has no TouchManager in the scene")) {
        VelkTools::TouchManager::Instance->onTouchBegan.Subscribe(this, &CoasterHaptics::OnTouchBegan);
    }
    // Checked apart from the touch manager, so purchases still get their haptic in a scene without
    // touches, and the reverse.
    if (missing.Check(*this, UpgradeManager::Instance, "CoasterHaptics has no UpgradeManager in the scene")) {
        UpgradeManager::Instance->OnUpgrade.Subscribe(this, &CoasterHaptics::OnUpgrade);
    }
}

void CoasterHaptics::OnTouchBegan(VelkTools::TouchInput) {
    if (!Wagon || !TapsCount(*Wagon)) return;
    if (HapticManager::Instance) {
        HapticManager::Instance->GenerateHapticWithInterval(HapticManager::HapticType::LightImpact, tapInterval);
    }
}

// The upgrade's type is ignored, and neither the wagon nor tapInterval plays a part.
void CoasterHaptics::OnUpgrade(UpgradeTypes) {
    if (HapticManager::Instance) HapticManager::Instance->GenerateHaptic(HapticManager::HapticType::Success);
}

}  // namespace scenes
