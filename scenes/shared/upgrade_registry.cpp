/*
 * Creates the manager's object first and then fills it from ShippedUpgrades, so the caller gets a
 * reference even when loading failed.
 */
#include "scenes/shared/upgrade_registry.h"

#include "data/upgrade_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "scenes/shared/shipped_assets.h"

#include <utility>

namespace scenes {

UpgradeManager& BuildUpgradeManager(engine::World& world) {
    UpgradeManager& upgrades = world.CreateObject("UpgradeManager").AddComponent<UpgradeManager>();
    engine::Result<UpgradeSet> set = ShippedUpgrades();
    if (set) {
        // The set holds this call's own copies, so moving it takes nothing from the cache.
        upgrades.Upgrades = std::move(*set);
    } else {
        engine::Log::Error("UpgradeManager: " + set.error());
    }
    return upgrades;
}

}  // namespace scenes
