// The upgrades and the taps a player feels in the slingshot ride: the same play at different upgrade levels
// and tap counts, measured by the coins the level earned and the distance the wagon flew.
#include "data/data_manager.h"
#include "data/upgrade_base.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/game_scene.h"
#include "scenes/shared/flight_record.h"
#include "scenes/sling/ride_tuning.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/scenes/scene_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int coins = 0;
    float distance = 0;
};

constexpr UpgradeTypes AllTypes[] = {UpgradeTypes::Roller, UpgradeTypes::Speed, UpgradeTypes::WagonCount};

class SlingUpgradeTest : public coaster_test::SceneTest {
protected:
    SlingUpgradeTest() { scenes::RegisterGameScene(world, "sling"); }

    static void SetLevels(UpgradeTypes type, int level) {
        for (const UpgradeTypes each : AllTypes) {
            UpgradeBase upgrade;
            upgrade.UpgradeType = each;
            upgrade.SetLevel(each == type ? level : 0);
        }
    }

    // One level played as a player would: the full pull, `taps` taps during the ride, then the landing and
    // the end page (whose coins have all arrived by then).
    Outcome Play(int taps) {
        EXPECT_TRUE(world.LoadSceneNow("GameScene"));
        Frame();
        LaunchAndTap(taps);
        record = world.FindObjectOfType<scenes::FlightRecord>();
        if (!record) {
            ADD_FAILURE() << "no flight record in the scene";
            return {};
        }
        EXPECT_TRUE(RunUntil([&] { return record->landed(); }, 40)) << "the wagon never landed";
        RunFor(5.5f);  // the end page is up and its coins have counted up
        return {record->coinsEarned(), record->distance()};
    }

    // An object of the screens by its path under the canvas.
    const engine::SceneObject* Ui(const char* path) const {
        const engine::SceneObject* canvas = world.Find("Screens");
        const engine::Transform* area = canvas ? canvas->transform().Find("SafeArea") : nullptr;
        const engine::Transform* found = area ? area->Find(path) : nullptr;
        return found ? &found->sceneObject() : nullptr;
    }
    std::string Label(const char* path) const {
        const engine::SceneObject* object = Ui(path);
        const std::string none = "(missing)";
        const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : none;
    }

    scenes::FlightRecord* record = nullptr;
};

TEST_F(SlingUpgradeTest, EachUpgradeRaisesTheCoinsOrTheDistanceAtLevelsZeroThreeAndSix) {
    const coaster_test::TraceCapture trace;
    for (const UpgradeTypes type : AllTypes) {
        std::vector<Outcome> outcomes;
        for (const int level : {0, 3, 6}) {
            SetLevels(type, level);
            outcomes.push_back(Play(0));
            RecordProperty(UpgradeTypeName(type) + std::to_string(level),
                           std::to_string(outcomes.back().coins) + " coins, " +
                               std::to_string(outcomes.back().distance) + " m");
        }
        SCOPED_TRACE(UpgradeTypeName(type));
        for (std::size_t i = 1; i < outcomes.size(); ++i) {
            // More cars carry more passengers, each thrown out pays; Roller and Speed throw further.
            EXPECT_GT(outcomes[i].coins, outcomes[i - 1].coins + 3) << "level index " << i;
            if (type == UpgradeTypes::WagonCount) continue;
            EXPECT_GT(outcomes[i].distance, outcomes[i - 1].distance + 5) << "level index " << i;
        }
    }
    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{});
}

// A player whose taps alone bring the throw near its top: every Roller level bought still throws further (it
// used to stop at a hard cap after two levels, taking the coins for nothing), and no throw leaves the field.
TEST(RideTuningTest, EveryRollerLevelThrowsFurtherForATappingPlayerAndNoThrowReachesTheTop) {
    const scenes::RideTuning tuning;
    const float tappedSpeed = tuning.BaseSpeed * tuning.TapSpeedUp;
    float previous = 0;
    for (int level = 0; level <= 12; ++level) {
        SCOPED_TRACE("Roller level " + std::to_string(level));
        const float roller = std::pow(1.08f, static_cast<float>(level));
        const float factor = tuning.ThrowFactor(tappedSpeed, roller);
        EXPECT_GT(factor, previous + 0.001f);
        EXPECT_LT(factor, tuning.MaxThrow);
        previous = factor;
    }
    // A plain ride is thrown as it always was, and no ride is thrown weaker than that.
    EXPECT_FLOAT_EQ(tuning.ThrowFactor(tuning.BaseSpeed, 1), 1);
    EXPECT_FLOAT_EQ(tuning.ThrowFactor(tuning.BaseSpeed * 0.5f, 1), 1);
    EXPECT_FLOAT_EQ(tuning.ThrowFactor(tuning.BaseSpeed * 1.21f, 1), 1.1f);
}

TEST_F(SlingUpgradeTest, ATappingPlayerStillFliesFurtherWithRollerSixThanThree) {
    SetLevels(UpgradeTypes::Roller, 3);
    const Outcome three = Play(10);
    SetLevels(UpgradeTypes::Roller, 6);
    const Outcome six = Play(10);
    EXPECT_GT(six.distance, three.distance + 2);
}

TEST_F(SlingUpgradeTest, TapsMakeAFasterRideAHarderThrowAndMoreCoinsWithinAFairRange) {
    std::vector<Outcome> outcomes;
    for (const int taps : {0, 5, 10, 20}) outcomes.push_back(Play(taps));
    EXPECT_GT(outcomes[1].distance, outcomes[0].distance + 3);
    EXPECT_GT(outcomes[2].distance, outcomes[1].distance + 3);
    EXPECT_GT(outcomes[2].coins, outcomes[0].coins + 5);
    // Ten taps are the most that count: twenty fly no further, and tapping never pays double.
    EXPECT_NEAR(outcomes[3].distance, outcomes[2].distance, 3);
    EXPECT_LT(outcomes[2].coins, outcomes[0].coins * 2);
}

TEST_F(SlingUpgradeTest, TheEndPageShowsTheCoinsTheDistanceAndTheBestUnderAKeyOfItsOwn) {
    const Outcome first = Play(10);
    ASSERT_GT(first.distance, 30);
    EXPECT_EQ(Label("UIGameEnd/SuccessUI/Earned/EndCoins"), "+" + std::to_string(first.coins));
    EXPECT_EQ(Label("UIGameEnd/EndDistance"), "DISTANCE " + std::to_string(static_cast<int>(first.distance)) + " m");
    EXPECT_EQ(Label("UIGameEnd/EndBest"), "NEW BEST!");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BestDistance"), static_cast<int>(first.distance));

    // A shorter flight keeps the best and says what it is.
    const Outcome second = Play(0);
    ASSERT_LT(second.distance, first.distance);
    EXPECT_EQ(Label("UIGameEnd/EndBest"), "BEST " + std::to_string(static_cast<int>(first.distance)) + " m");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BestDistance"), static_cast<int>(first.distance));
}

TEST_F(SlingUpgradeTest, TheHudNumbersLevelsAsTheStartPageDoesAndItsBarFillsWithTheRide) {
    DataManager::SetCurrentLevel(1);
    ASSERT_TRUE(world.LoadSceneNow("GameScene"));
    Frame();
    EXPECT_EQ(Label("UIGameStart/LevelNoText"), "Level 2");
    const engine::SceneObject* fillObject = Ui("UIGamePlay/LevelProgress/LevelBarFill");
    ASSERT_NE(fillObject, nullptr);
    const auto& fill = *fillObject->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0);
    Click("StartButton");
    PullFully();
    EXPECT_EQ(Label("UIGamePlay/LevelProgress/CurrentLevel"), "2");
    EXPECT_EQ(Label("UIGamePlay/LevelProgress/NextLevel"), "3");
    RunFor(5);
    const float riding = fill.fillAmount();
    EXPECT_GT(riding, 0.1f);
    EXPECT_LT(riding, 0.8f);
    record = world.FindObjectOfType<scenes::FlightRecord>();
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(RunUntil([&] { return record->landed(); }, 40));
    Frame();
    EXPECT_FLOAT_EQ(fill.fillAmount(), 1);
}

}  // namespace

namespace {

class SlingLevelTest : public SlingUpgradeTest {};

TEST_F(SlingLevelTest, AChestLevelHasATreasureChestWhoseCoinsTheWagonKnocksAndOtherLevelsHaveNone) {
    DataManager::SetCurrentLevel(3);
    Play(0);
    EXPECT_EQ(world.Find("TreasureChest"), nullptr);
    DataManager::SetCurrentLevel(4);  // the fifth level
    const Outcome chest = Play(0);
    ASSERT_NE(world.Find("TreasureChest"), nullptr);
    int knocked = 0;
    // A knocked prop has left the walls' object: every live one in the scene is looked at.
    for (const auto& prop : world.objects().all()) {
        if (!prop->IsAlive() || prop->name().rfind("ChestCoin", 0) != 0) continue;
        if (!prop->GetComponent<engine::Rigidbody>()->isKinematic()) ++knocked;
    }
    EXPECT_GE(knocked, 4) << "the plain throw comes down in the chest";
    EXPECT_GT(chest.coins, knocked) << "each coin knocked out of the chest pays";
}

}  // namespace
