/*
 * Checks the upgrade registry inside a small test world: which registry becomes the shared
 * Instance, how a purchase reaches its subscribers, and how an asset is found by type. The fixture
 * builds registries and listeners as components of world objects, and the listeners write into one
 * shared vector, so the order of delivery can be read from a single list. A registry has to exist
 * before a listener subscribes, because Listen() goes through the static Instance.
 */
#include "data/upgrade_manager.h"

#include "engine/core/world.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A wagon stand-in: hears every purchase announced by the live registry.
class PurchaseListener : public engine::Component {
public:
    std::vector<std::string>* heard = nullptr;

    void Listen() { UpgradeManager::Instance->OnUpgrade.Subscribe(this, &PurchaseListener::Upgraded); }

private:
    // Records the object's name and the type's name, as in "wagon Roller". heard must be set
    // before the first announcement arrives, which the fixture's Listener() sees to.
    void Upgraded(UpgradeTypes type) { heard->push_back(name() + " " + UpgradeTypeName(type)); }
};

class Marker : public engine::Component {};

std::shared_ptr<UpgradeBase> Asset(UpgradeTypes type, int firstLevelUpAmount) {
    auto asset = std::make_shared<UpgradeBase>();
    asset->UpgradeType = type;
    asset->FirstLevelUpAmount = firstLevelUpAmount;
    asset->CurrencyMultiplier = 1.5f;
    return asset;
}

class UpgradeManagerTest : public coaster_test::WorldTest {
protected:
    UpgradeManager& Registry(const std::string& name) {
        return world.CreateObject(name).AddComponent<UpgradeManager>();
    }

    PurchaseListener& Listener(const std::string& name) {
        PurchaseListener& listener = world.CreateObject(name).AddComponent<PurchaseListener>();
        listener.heard = &heard;
        return listener;
    }

    std::vector<std::string> heard;
};

TEST_F(UpgradeManagerTest, TheFirstPublishesItselfAndADuplicateRemovesItsWholeObject) {
    UpgradeManager& first = Registry("first");
    EXPECT_EQ(UpgradeManager::Instance, &first);

    engine::SceneObject& duplicateObject = world.CreateObject("duplicate");
    // Held as Refs because these objects are expected to die when the second registry is added,
    // and a Ref tests false once its target is gone.
    const engine::Ref<Marker> sibling(duplicateObject.AddComponent<Marker>());
    const engine::Ref<engine::SceneObject> child(world.CreateObject("child", &duplicateObject.transform()));
    const engine::Ref<UpgradeManager> duplicate(duplicateObject.AddComponent<UpgradeManager>());

    EXPECT_FALSE(duplicate);
    EXPECT_FALSE(sibling);
    EXPECT_FALSE(child);
    EXPECT_FALSE(duplicateObject.IsAlive());
    EXPECT_EQ(UpgradeManager::Instance, &first);
    EXPECT_TRUE(first.IsAlive());
}

TEST_F(UpgradeManagerTest, AReloadedSceneBringsANewRegistry) {
    // Grows by one on each load, so built[0] belongs to the first load and built[1] to the second.
    std::vector<engine::Ref<UpgradeManager>> built;
    world.RegisterScene("GameScene", [&](engine::World& w) {
        built.emplace_back(w.CreateObject("UpgradeManager").AddComponent<UpgradeManager>());
    });
    world.LoadSceneNow("GameScene");
    ASSERT_TRUE(built[0]);
    EXPECT_EQ(UpgradeManager::Instance, built[0].get());

    world.LoadSceneNow("GameScene");

    // The old one is gone and reads as absent, so the new one is not taken for a duplicate.
    ASSERT_EQ(built.size(), 2u);
    EXPECT_FALSE(built[0]);
    ASSERT_TRUE(built[1]);
    EXPECT_EQ(UpgradeManager::Instance, built[1].get());
}

TEST_F(UpgradeManagerTest, UpgradeAnnouncesTheTypeToEverySubscriberInOrder) {
    UpgradeManager& registry = Registry("UpgradeManager");
    registry.Upgrade(UpgradeTypes::Speed);  // nobody listens yet: nothing happens

    Listener("wagon").Listen();
    Listener("train").Listen();
    registry.Upgrade(UpgradeTypes::WagonCount);
    registry.Upgrade(UpgradeTypes::Roller);

    // Grouped by purchase, then by order of subscription: both listeners hear WagonCount before
    // either hears Roller.
    EXPECT_EQ(heard, (std::vector<std::string>{"wagon WagonCount", "train WagonCount", "wagon Roller", "train Roller"}));
}

TEST_F(UpgradeManagerTest, SettingALevelAnnouncesNothing) {
    UpgradeManager& registry = Registry("UpgradeManager");
    registry.Upgrades = {Asset(UpgradeTypes::WagonCount, 100)};
    Listener("wagon").Listen();

    // Raises the level from 0 to 1 on the asset itself; the announcement belongs to the registry's
    // Upgrade(), which is not called here.
    registry.Upgrades[0]->SetLevel(registry.Upgrades[0]->Level() + 1);

    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(registry.Upgrades[0]->Level(), 1);
}

TEST_F(UpgradeManagerTest, FindUpgradeTakesTheFirstAssetOfTheType) {
    UpgradeManager& registry = Registry("UpgradeManager");
    // The null entry stands first so that the search has to step over it. The two WagonCount
    // assets differ only in their amounts, 2 and 3, so a result of 2 shows that the earlier one
    // was returned.
    registry.Upgrades = {nullptr, Asset(UpgradeTypes::Roller, 1), Asset(UpgradeTypes::WagonCount, 2),
                         Asset(UpgradeTypes::WagonCount, 3)};

    ASSERT_NE(registry.FindUpgrade(UpgradeTypes::WagonCount), nullptr);
    EXPECT_EQ(registry.FindUpgrade(UpgradeTypes::WagonCount)->FirstLevelUpAmount, 2);
    EXPECT_EQ(registry.FindUpgrade(UpgradeTypes::Roller)->FirstLevelUpAmount, 1);
    EXPECT_EQ(registry.FindUpgrade(UpgradeTypes::Speed), nullptr);
}

}  // namespace
