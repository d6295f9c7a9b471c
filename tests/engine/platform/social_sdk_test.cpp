/*
 * Drives the static SocialSdk through init, forced failure, hide-game events and reset, and checks
 * which callbacks arrive and what is traced. InitFor hands it two callbacks that append to
 * `heard`, so one list shows what was called and in what order, while `trace` collects the lines
 * that Calls reads back. A failure has to be requested before the init it is meant to hit.
 */
#include "engine/platform/social_sdk.h"

#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::SocialSdk;

class SocialSdkTest : public coaster_test::WorldTest {
protected:
    // Keeps trace order; a social line without that key would show up as an empty string rather
    // than be skipped.
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const auto& line : trace.Lines("social")) calls.push_back(line.value("social", ""));
        return calls;
    }

    // Inits on behalf of `owner`, noting every callback in `heard`.
    void InitFor(engine::SceneObject& owner) {
        SocialSdk::Init(
            engine::Ref<engine::Object>(owner),
            [this] {
                heard.push_back(std::string("complete, initialised=") + (SocialSdk::IsInitialized() ? "1" : "0"));
            },
            [this](bool shown) { heard.push_back(shown ? "shown" : "hidden"); });
    }

    coaster_test::TraceCapture trace;
    std::vector<std::string> heard;
};

TEST_F(SocialSdkTest, InitIsTracedInitialisesAndCompletesAtOnce) {
    EXPECT_FALSE(SocialSdk::IsInitialized());
    InitFor(world.CreateObject("Owner"));
    EXPECT_TRUE(SocialSdk::IsInitialized());
    EXPECT_EQ(heard, std::vector<std::string>{"complete, initialised=1"}) << "the flag is up before the callback";

    SocialSdk::ActivateApp();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Init", "ActivateApp"}));
    // nlohmann::json keeps object keys sorted, so this text is alphabetical whatever order the
    // line was written in.
    EXPECT_EQ(trace.Lines("social").front().dump(), R"({"frame":0,"social":"Init","t":0.0,"type":"social"})");
}

TEST_F(SocialSdkTest, FailedInitCompletesUninitialisedOnceAndKeepsNoHideGameCallback) {
    SocialSdk::FailNextInit();
    InitFor(world.CreateObject("First"));
    EXPECT_FALSE(SocialSdk::IsInitialized());
    // Had the failed init kept its second callback, this would add "hidden" to `heard`.
    SocialSdk::SimulateHideGame(false);
    EXPECT_EQ(heard, std::vector<std::string>{"complete, initialised=0"});

    InitFor(world.CreateObject("Second"));
    EXPECT_TRUE(SocialSdk::IsInitialized()) << "only the next init fails";
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Init", "Init"}));
}

TEST_F(SocialSdkTest, HideGameReachesTheOwnerOnlyWhileItLives) {
    engine::SceneObject& owner = world.CreateObject("Owner");
    InitFor(owner);
    SocialSdk::SimulateHideGame(false);
    SocialSdk::SimulateHideGame(true);
    world.Destroy(owner);
    SocialSdk::SimulateHideGame(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"complete, initialised=1", "hidden", "shown"}));
}

TEST_F(SocialSdkTest, InitForADestroyedOwnerCallsNothing) {
    engine::SceneObject& owner = world.CreateObject("Owner");
    // Destroyed before the init, so even the completion callback is withheld, whereas a failed
    // init still calls it.
    world.Destroy(owner);
    InitFor(owner);
    SocialSdk::SimulateHideGame(false);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SocialSdkTest, ResetForgetsInitialisationCallbacksAndPendingFailure) {
    InitFor(world.CreateObject("Owner"));
    SocialSdk::Reset();
    EXPECT_FALSE(SocialSdk::IsInitialized());
    SocialSdk::SimulateHideGame(false);
    // The one entry is the completion from before the reset.
    EXPECT_EQ(heard.size(), 1u);

    // Were the request to outlive Reset, the init below would be the one to fail.
    SocialSdk::FailNextInit();
    SocialSdk::Reset();
    InitFor(world.CreateObject("Again"));
    EXPECT_TRUE(SocialSdk::IsInitialized());
}

}  // namespace
