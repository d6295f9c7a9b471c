#include "data/level_manager.h"

#include "engine/core/world.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Marker : public engine::Component {};

class LevelManagerTest : public coaster_test::WorldTest {};

TEST_F(LevelManagerTest, TheFirstPublishesItselfWithNoLevels) {
    LevelManager& first = world.CreateObject("LevelManager").AddComponent<LevelManager>();
    EXPECT_EQ(LevelManager::Instance, &first);
    EXPECT_TRUE(first.Levels.empty());
}

// Unlike the upgrade registry, a duplicate takes away only itself: its scene object and what else is
// on it stay, here also when it sits beside the live registry on one object.
TEST_F(LevelManagerTest, ADuplicateRemovesOnlyItself) {
    engine::SceneObject& shared = world.CreateObject("shared");
    LevelManager& first = shared.AddComponent<LevelManager>();

    for (engine::SceneObject* host : {&world.CreateObject("other"), &shared}) {
        SCOPED_TRACE(host->name());
        const engine::Ref<Marker> sibling(host->AddComponent<Marker>());
        const engine::Ref<LevelManager> duplicate(host->AddComponent<LevelManager>());

        EXPECT_FALSE(duplicate);
        EXPECT_TRUE(host->IsAlive());
        EXPECT_TRUE(sibling);
        EXPECT_EQ(LevelManager::Instance, &first);
    }
    EXPECT_TRUE(first.IsAlive());
}

TEST_F(LevelManagerTest, AReloadedSceneBringsANewRegistry) {
    std::vector<engine::Ref<LevelManager>> built;
    world.RegisterScene("GameScene", [&](engine::World& w) {
        built.emplace_back(w.CreateObject("LevelManager").AddComponent<LevelManager>());
    });
    world.LoadSceneNow("GameScene");
    world.LoadSceneNow("GameScene");

    ASSERT_EQ(built.size(), 2u);
    EXPECT_FALSE(built[0]);
    ASSERT_TRUE(built[1]);
    EXPECT_EQ(LevelManager::Instance, built[1].get());
}

}  // namespace
