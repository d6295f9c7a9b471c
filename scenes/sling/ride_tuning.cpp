#include "scenes/sling/ride_tuning.h"

#include "data/upgrade_manager.h"
#include "flow/game_play_manager.h"
#include "ride/wagon_anim_version.h"
#include "ride/wagon_fall_down.h"
#include "scenes/shared/upgrade_effects.h"

#include <algorithm>
#include <cmath>

namespace scenes {

float RideTuning::ThrowFactor(float rideSpeed, float rollerFactor) const {
    const float speedShare = BaseSpeed > 0 && rideSpeed > 0 ? std::sqrt(rideSpeed / BaseSpeed) : 1.0f;
    return std::clamp(speedShare * rollerFactor, 1.0f, MaxThrow);
}

void RideTuning::Start() {
    if (!missing.Check(*this, GamePlayManager::Instance, "RideTuning has no GamePlayManager in the scene")) return;
    GamePlayManager::Instance->OnGameStart.Subscribe(this, &RideTuning::OnGameStart);
}

// At the start, after the start page's purchases.
void RideTuning::OnGameStart() {
    if (!missing.Check(*this, Wagon, "RideTuning has no Wagon")) return;
    const UpgradeManager* const upgrades = UpgradeManager::Instance.get();
    Wagon->StartSpeed = BaseSpeed * SpeedFactor(upgrades);
    Wagon->MaxSpeed = Wagon->StartSpeed * TapSpeedUp;
    roller = RollerFactor(upgrades);
}

void RideTuning::LateUpdate() {
    if (!Wagon || !Wagon->isRiding()) return;
    if (!missing.Check(*this, FallDown, "RideTuning has no FallDown")) return;
    const float factor = ThrowFactor(Wagon->speed(), roller);
    FallDown->ThrowForward = BaseThrowForward * factor;
    FallDown->ThrowUp = BaseThrowUp * factor;
}

}  // namespace scenes
