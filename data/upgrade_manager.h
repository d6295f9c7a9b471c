// The scene's registry of upgrade assets; announces every purchase with the type bought.
#pragma once

#include "data/upgrade_base.h"
#include "data/upgrade_types.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

#include <memory>
#include <vector>

class UpgradeManager : public engine::Component {
public:
    // Set at creation, never cleared; a destroyed registry (a reloaded scene) reads as absent.
    static inline engine::Ref<UpgradeManager> Instance;

    std::vector<std::shared_ptr<UpgradeBase>> Upgrades;  // configured; one per type expected
    engine::Event<UpgradeTypes> OnUpgrade;  // raised after each purchase

    // Announces a purchase: raises OnUpgrade with the type when it has subscribers; nothing else.
    void Upgrade(UpgradeTypes upgradeTypes);

    // The first asset in Upgrades of the type, or null when none is configured.
    UpgradeBase* FindUpgrade(UpgradeTypes type) const;

protected:
    // A second registry removes its whole scene object.
    void Awake() override;
};
