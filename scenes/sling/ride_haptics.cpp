/*
 * Turns taps during the ride, the first touch of the ground and purchases into vibration. Start
 * subscribes to the touch and upgrade managers, while the landing arrives as a collision. Each
 * handler looks the haptic manager up when it fires, so that one may appear after Start.
 */
#include "scenes/sling/ride_haptics.h"

#include "data/upgrade_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "flow/haptic_manager.h"
#include "toolkit/touch_manager.h"

void RideHaptics::Start() {
    // Before the first frame: the haptics may be added to a wagon that is awake already.
    engine::RequireConfigured(*this, "RideHaptics", {{Wagon, "Wagon; taps play no haptic"}});
    if (missing.Check(*this, VelkTools::TouchManager::Instance, "RideHaptics has no TouchManager in the scene")) {
        VelkTools::TouchManager::Instance->onTouchBegan.Subscribe(this, &RideHaptics::OnTouchBegan);
    }
    // Checked apart from the touch manager: a scene lacking one of them still gets the other's
    // haptics.
    if (missing.Check(*this, UpgradeManager::Instance, "RideHaptics has no UpgradeManager in the scene")) {
        UpgradeManager::Instance->OnUpgrade.Subscribe(this, &RideHaptics::OnUpgrade);
    }
}

void RideHaptics::OnTouchBegan(VelkTools::TouchInput) {
    if (!Wagon || !Wagon->isRiding()) return;
    if (HapticManager::Instance) {
        HapticManager::Instance->GenerateHapticWithInterval(HapticManager::HapticType::LightImpact, tapInterval);
    }
}

void RideHaptics::OnCollisionEnter(const engine::Collision& collision) {
    if (hasLanded || collision.collider.tag() != "Ground") return;
    // Set before the manager is looked up and not reset here, so later bounces stay silent.
    hasLanded = true;
    if (HapticManager::Instance) HapticManager::Instance->GenerateHaptic(HapticManager::HapticType::HeavyImpact);
}

void RideHaptics::OnUpgrade(UpgradeTypes) {
    if (HapticManager::Instance) HapticManager::Instance->GenerateHaptic(HapticManager::HapticType::Success);
}
