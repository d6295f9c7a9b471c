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
    const float raw = std::max(1.0f, speedShare * rollerFactor);
    // Past the knee the throw eases towards MaxThrow instead of stopping at it, so every further Roller or Speed
    // level still throws a little further, also for a player whose taps alone come near the top.
    const float knee = std::max(1.0f, MaxThrow - ThrowEasing);
    if (raw <= knee) return raw;
    // Slower than an exponential: even the tenth level bought is felt.
    const float room = MaxThrow - knee;
    if (room <= 0) return knee;
    const float past = raw - knee;
    return knee + room * past / (past + room);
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
