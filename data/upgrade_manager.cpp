/*
 * Looks upgrades up by type, skipping null entries, and relays purchases; it changes neither level
 * nor currency itself.
 */
#include "data/upgrade_manager.h"

#include "engine/core/world.h"

void UpgradeManager::Upgrade(UpgradeTypes upgradeTypes) {
    if (OnUpgrade.HasSubscribers()) OnUpgrade.Raise(upgradeTypes);
}

UpgradeBase* UpgradeManager::FindUpgrade(UpgradeTypes type) const {
    for (const auto& upgrade : Upgrades) {
        if (upgrade && upgrade->UpgradeType == type) return upgrade.get();
    }
    return nullptr;
}
