// What each upgrade gives in the games, as factors on the scenes' configured values, and the words on its card.
#pragma once

#include "data/upgrade_types.h"

#include <string>

class UpgradeManager;

namespace scenes {

// Each Roller level makes the throw off the ramp this much stronger.
inline constexpr float RollerStepPerLevel = 0.08f;

// The Speed upgrade's value over its level-0 value (1 at level 0, 1 without a Speed asset).
float SpeedFactor(const UpgradeManager* upgrades);
// 1 + RollerStepPerLevel per Roller level (1 without a Roller asset).
float RollerFactor(const UpgradeManager* upgrades);
// The level of the type's asset, 0 without one.
int UpgradeLevel(const UpgradeManager* upgrades, UpgradeTypes type);

// A few words on the card of the type: what one more level gives ("+15% SPEED"). `kick` is the kick game,
// where speed is the kick's strength and the wagon count is bounces.
std::string UpgradeTagline(const UpgradeManager* upgrades, UpgradeTypes type, bool kick);

}  // namespace scenes
