// The kick game as levels go up: the rival's kick grows, so a player who never taps and buys nothing falls
// behind within a few levels, while bounces bought and taps in flight win again; the Speed upgrade kicks the
// player further.
#include "data/data_manager.h"
#include "data/upgrade_base.h"
#include "fall/ai_character.h"
#include "fall/fall_player.h"
#include "flow/game_play_manager.h"
#include "engine/ui/text.h"
#include "scenes/kick/kick_scene.h"
#include "scenes/shared/flight_record.h"
#include "scenes/shared/coin_on_knock.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "flow/game_menu_handler.h"
#include "tests/scenes/scene_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>
#include <string>

namespace {

struct Result {
    bool won = false;
    float distance = 0;
};

class KickProgressionTest : public coaster_test::SceneTest {
protected:
    KickProgressionTest() { world.RegisterScene("GameScene", scenes::BuildKickScene); }

    static void SetUpgrade(UpgradeTypes type, int level) {
        UpgradeBase upgrade;
        upgrade.UpgradeType = type;
        upgrade.SetLevel(level);
    }

    // The level from the start button to its end, tapping every half second when asked; `loaded` sees the
    // scene before the start.
    std::optional<Result> Play(int level, bool tapping, const std::function<void()>& loaded = {}) {
        DataManager::SetCurrentLevel(level);
        EXPECT_TRUE(world.LoadSceneNow("GameScene"));
        Frame();
        if (loaded) loaded();
        std::optional<bool> won;
        GamePlayManager& gamePlay = *GamePlayManager::Instance;
        gamePlay.OnLevelEnd.Subscribe(gamePlay, [&won](bool isWin) { won = isWin; });
        Click("StartButton");
        float sinceTap = 0;
        const bool ended = RunUntil([&] {
            sinceTap += FrameTime;
            if (tapping && sinceTap >= 0.5f) {
                sinceTap = 0;
                Tap();
            }
            return won.has_value();
        }, 90);
        if (!ended) return std::nullopt;
        const auto* record = world.FindObjectOfType<scenes::FlightRecord>();
        return Result{*won, record ? record->distance() : 0};
    }
};

TEST_F(KickProgressionTest, ADoNothingPlayerWinsTheFirstLevelAndLosesFromTheFourthWhileBouncesAndTapsWinAgain) {
    const std::optional<Result> first = Play(0, false);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->won) << "the first level is won even without a tap";
    for (const int level : {3, 5, 8}) {
        const std::optional<Result> idle = Play(level, false);
        ASSERT_TRUE(idle) << level;
        EXPECT_FALSE(idle->won) << "level " << level + 1 << " is lost by a player who does nothing";
    }
    SetUpgrade(UpgradeTypes::WagonCount, 3);
    const std::optional<Result> tapped = Play(3, true);
    ASSERT_TRUE(tapped);
    EXPECT_TRUE(tapped->won) << "three bounces and taps beat the stronger rival";
}

TEST_F(KickProgressionTest, TheSpeedUpgradeKicksThePlayerFurther) {
    std::optional<Result> previous;
    for (const int level : {0, 3, 6}) {
        SetUpgrade(UpgradeTypes::Speed, level);
        const std::optional<Result> result = Play(0, false);
        ASSERT_TRUE(result) << level;
        RecordProperty("speed" + std::to_string(level), std::to_string(result->distance));
        if (previous) {
            EXPECT_GT(result->distance, previous->distance + 5) << "Speed level " << level;
        }
        previous = result;
    }
}

TEST_F(KickProgressionTest, TheHudReadsTheDistanceAndTheRivalsMarkWhichAFlagShowsOnTheGround) {
    const std::optional<Result> result = Play(0, false);
    ASSERT_TRUE(result);
    const engine::SceneObject* label = world.Find("DistanceText");
    ASSERT_NE(label, nullptr);
    const std::string& text = label->GetComponent<engine::Text>()->text;
    EXPECT_EQ(text.rfind(std::to_string(static_cast<int>(result->distance)) + " m    RIVAL ", 0), 0u) << text;
    const engine::SceneObject* flag = world.Find("RivalFlag");
    ASSERT_NE(flag, nullptr);
    const auto* rival = world.FindObjectOfType<AICharacter>();
    ASSERT_NE(rival, nullptr);
    EXPECT_LE(flag->transform().position().z, rival->transform().position().z + 0.01f) << "at its furthest point";
    const std::size_t rivalAt = text.find("RIVAL ");
    ASSERT_NE(rivalAt, std::string::npos);
    EXPECT_GT(std::stoi(text.substr(rivalAt + 6)), 3) << "the rival flew, and its mark says how far";
}

}  // namespace

namespace {

// The crates on both flight lines: the player's six first, then the rival's four.
struct LineCrates {
    std::vector<engine::Ref<CoinOnKnock>> player;
    std::vector<engine::Ref<engine::Rigidbody>> rival;
};

LineCrates FindLineCrates(const engine::World& world) {
    LineCrates crates;
    const engine::SceneObject* lines = world.Find("FlightLineProps");
    if (!lines) return crates;
    const engine::Transform& root = lines->transform();
    for (int i = 0; i < root.childCount(); ++i) {
        engine::SceneObject& crate = root.GetChild(i).sceneObject();
        if (i < 6) crates.player.emplace_back(*crate.GetComponent<CoinOnKnock>());
        else crates.rival.emplace_back(*crate.GetComponent<engine::Rigidbody>());
    }
    return crates;
}

TEST_F(KickProgressionTest, APlainFlightCrashesThroughEveryCrateOnItsLineAndTheRivalThroughSomeOfItsOwn) {
    for (const int level : {0, 4}) {
        LineCrates crates;
        const std::optional<Result> result = Play(level, false, [&] {
            crates = FindLineCrates(world);
            for (const auto& crate : crates.player) EXPECT_FALSE(crate->sceneObject().activeSelf()) << "hidden until the kick";
        });
        ASSERT_TRUE(result) << level;
        ASSERT_EQ(crates.player.size(), 6u);
        ASSERT_EQ(crates.rival.size(), 4u);
        // A knocked crate is gone 4 s after the crash; one still there says whether the player knocked it.
        for (const auto& crate : crates.player) EXPECT_TRUE(!crate || crate->knocked()) << "level " << level + 1;
        // The rival dives at a moment of its own choosing, leaving its arc: it crashes through the crates before.
        const auto crashed = std::count_if(crates.rival.begin(), crates.rival.end(),
                                           [](const auto& crate) { return !crate || !crate->isKinematic(); });
        EXPECT_GE(crashed, 1) << "level " << level + 1;
    }
}

TEST_F(KickProgressionTest, TheLevelBarFillsAsThePlayerNearsTheRivalsMark) {
    // The bar's page is hidden once the level ends; the HUD keeps its reference.
    const auto fill = [&] {
        const auto* hud = world.FindObjectOfType<GameMenuHandler>();
        return hud && hud->BarFill ? hud->BarFill->fillAmount() : -1.0f;
    };
    const std::optional<Result> won = Play(0, false);
    ASSERT_TRUE(won && won->won);
    EXPECT_EQ(fill(), 1) << "past the rival's mark";
    const std::optional<Result> lost = Play(5, false);
    ASSERT_TRUE(lost && !lost->won);
    EXPECT_GT(fill(), 0.05f);
    EXPECT_LT(fill(), 1) << "short of the rival's mark";
}

}  // namespace
