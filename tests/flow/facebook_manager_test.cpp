/*
 * Loads a scene with the manager in it again and again and reads from the trace what was asked of
 * the social SDK and in which order. The SDK's state outlives the scene, so a first load
 * initialises and activates while later ones just activate. Hiding and showing the game is
 * simulated through the SDK, and its effect is read from the world's time scale and from a haptic
 * limited by game time.
 */
#include "flow/facebook_manager.h"

#include "engine/core/trace.h"
#include "engine/platform/social_sdk.h"
#include "flow/haptic_manager.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::SocialSdk;

class FacebookManagerTest : public coaster_test::WorldTest {
protected:
    FacebookManagerTest() {
        // This just stores the recipe; each load of the scene runs it and so makes a fresh
        // manager.
        world.RegisterScene("GameScene", [](engine::World& w) {
            w.CreateObject("FacebookManager").AddComponent<FacebookManager>();
            w.CreateObject("HapticManager").AddComponent<HapticManager>();
        });
    }

    // Every trace line in order, as "social: Init", "log debug: text", "haptic: LightImpact" and so on.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string text; std::getline(in, text);) {
            // The trace holds one JSON object per line, which names its kind in "type" and has its
            // text under a key of that same name: type "social" with "social" set to "Init"
            // becomes "social: Init". Log lines are built differently and get their own branch.
            const nlohmann::json line = nlohmann::json::parse(text);
            const std::string type = line.value("type", "");
            if (type == "log") {
                lines.push_back("log " + line.value("level", "") + ": " + line.value("text", ""));
            } else if (line.contains(type)) {
                // Lines without a key named after their type are left out, so new kinds of trace
                // lines do not upset the comparisons.
                lines.push_back(type + ": " + line.value(type, ""));
            }
        }
        return lines;
    }
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : Lines()) {
            // Log lines start with "log", so the prefix "social" does not pick up log texts that
            // mention the social SDK.
            if (line.starts_with(prefix)) found.push_back(line);
        }
        return found;
    }
    std::size_t Haptics() const { return Lines("haptic: ").size(); }

    // The whole trace in one stream, so the order of SDK calls and log lines shows.
    std::ostringstream out;
    // Declared after the stream it writes to: members are destroyed in reverse order, so the
    // binding ends while the stream still exists.
    engine::Trace::Binding binding{out, nullptr};
};

TEST_F(FacebookManagerTest, FirstCreationInitialisesThenActivatesAndLogs) {
    world.LoadSceneNow("GameScene");
    EXPECT_TRUE(SocialSdk::IsInitialized());
    // The whole list is compared, so an extra line or a different order fails as well.
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"social: Init", "social: ActivateApp", "log debug: social SDK initialised"}));
}

TEST_F(FacebookManagerTest, EveryReloadActivatesOnceMoreWithoutInitialisingAgain) {
    world.LoadSceneNow("GameScene");
    world.LoadSceneNow("GameScene");
    world.LoadSceneNow("GameScene");
    EXPECT_EQ(Lines("social"), (std::vector<std::string>{"social: Init", "social: ActivateApp", "social: ActivateApp",
                                                          "social: ActivateApp"}));
}

TEST_F(FacebookManagerTest, FailedInitLogsDoesNotActivateAndTheNextLoadTriesAgain) {
    // The failure is set up before the load, because the initialisation happens during it.
    SocialSdk::FailNextInit();
    world.LoadSceneNow("GameScene");
    EXPECT_FALSE(SocialSdk::IsInitialized());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"social: Init", "log debug: social SDK failed to initialise"}))
        << "no activation, no error: the game runs on";

    world.LoadSceneNow("GameScene");
    // The failure applied to one attempt. The second load finds the SDK still uninitialised,
    // starts over and is then the first to activate.
    EXPECT_EQ(Lines("social"), (std::vector<std::string>{"social: Init", "social: Init", "social: ActivateApp"}));
}

TEST_F(FacebookManagerTest, HiddenGameStandsStillUntilShownAgain) {
    world.LoadSceneNow("GameScene");
    // The instance is set up by the load, so it must be fetched after it.
    HapticManager& haptics = *HapticManager::Instance;
    Frame();
    haptics.GenerateHapticWithInterval(HapticManager::HapticType::LightImpact, 0.5f);
    ASSERT_EQ(Haptics(), 1u);

    // The argument tells whether the game is shown, so false hides it.
    SocialSdk::SimulateHideGame(false);
    EXPECT_EQ(world.time().timeScale, 0);
    const float pausedAt = world.time().time;
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        // The request is repeated in each hidden frame: an interval measured in real time would
        // let it through after half a second.
        haptics.GenerateHapticWithInterval(HapticManager::HapticType::LightImpact, 0.5f);
    }
    EXPECT_EQ(world.time().time, pausedAt) << "two seconds hidden move the game clock not at all";
    EXPECT_EQ(Haptics(), 1u) << "the rate-limited haptic stays blocked";

    SocialSdk::SimulateHideGame(true);
    EXPECT_EQ(world.time().timeScale, 1);
    // 31 frames are about 0.517 s; the one beyond 30 keeps rounding from leaving the clock just
    // short of the interval.
    for (int frame = 0; frame < 31; ++frame) Frame();
    EXPECT_GT(world.time().time, pausedAt + 0.5f);
    haptics.GenerateHapticWithInterval(HapticManager::HapticType::LightImpact, 0.5f);
    EXPECT_EQ(Haptics(), 2u);
}

TEST_F(FacebookManagerTest, HideGameAfterTheManagerIsGoneDoesNothing) {
    world.LoadSceneNow("GameScene");
    world.Destroy(*world.Find("FacebookManager"));
    // No frame runs after the removal, so the callback has to do nothing from that moment on.
    SocialSdk::SimulateHideGame(false);
    EXPECT_EQ(world.time().timeScale, 1);
}

TEST_F(FacebookManagerTest, AfterAnyNumberOfReloadsHidingPausesAndShowingResumes) {
    world.LoadSceneNow("GameScene");
    for (int reload = 1; reload <= 3; ++reload) {
        SCOPED_TRACE("reload " + std::to_string(reload));
        // The load replaces the manager that held the callback. If the new one did not take it
        // over, hiding would reach nobody and the time scale would stay 1.
        world.LoadSceneNow("GameScene");
        SocialSdk::SimulateHideGame(false);
        EXPECT_EQ(world.time().timeScale, 0);
        SocialSdk::SimulateHideGame(true);
        EXPECT_EQ(world.time().timeScale, 1);
    }
    EXPECT_EQ(Lines("social: Init").size(), 1u) << "taking the callback over initialises nothing again";
}

}  // namespace
