/*
 * Works out both kick strengths and passes them to the fallers' Fall when the kicker's clip fires
 * its event.
 */
#include "scenes/kick/force_relay.h"

#include "data/data_manager.h"
#include "data/upgrade_manager.h"
#include "scenes/shared/upgrade_effects.h"

#include <algorithm>
#include <cmath>

namespace scenes {

float KickForceRelay::PlayerKickForce() const { return KickForce * std::sqrt(SpeedFactor(UpgradeManager::Instance.get())); }

float KickForceRelay::RivalKickForce() const {
    const float level = static_cast<float>(std::max(0, DataManager::CurrentLevel()));
    // With the default fields, level 2 gives 10 * 1.8 = 18, and from level 4 on the cap holds the
    // kick at 25.
    return KickForce * std::min(MaxRivalGrowth, 1 + RivalGrowthPerLevel * level);
}

void KickForceRelay::HandOverKick() {
    if (Player) {
        Player->Fall(PlayerKickForce());
    } else {
        missing.Report(*this, "no Player configured to hand the kick to");
    }
    if (Rival) {
        Rival->Fall(RivalKickForce());
    } else {
        missing.Report(*this, "no Rival configured to hand the kick to");
    }
}

}  // namespace scenes
