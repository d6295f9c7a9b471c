// The scene's registry of upgrade assets; announces every purchase with the type bought.
#pragma once

#include "data/upgrade_base.h"
#include "data/upgrade_types.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "toolkit/scene_singleton.h"

#include <memory>
#include <vector>

class UpgradeManager : public SceneSingleton<UpgradeManager, DuplicateRemoval::SceneObject> {
public:
    std::vector<std::shared_ptr<UpgradeBase>> Upgrades;  // configured; one per type expected
    engine::Event<UpgradeTypes> OnUpgrade;  // raised after each purchase

    // Announces a purchase: raises OnUpgrade with the type when it has subscribers; nothing else.
    void Upgrade(UpgradeTypes upgradeTypes);

    // The first asset in Upgrades of the type, or null when none is configured.
    UpgradeBase* FindUpgrade(UpgradeTypes type) const;
};
