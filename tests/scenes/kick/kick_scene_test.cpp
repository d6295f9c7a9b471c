/*
 * Plays the built kick scene in a world stepped frame by frame, and checks its cast, the kick, the
 * flight camera, the end page and who wins. A test loads a level, presses the start button, then
 * steps frames until a condition holds or a limit of game time runs out. Two tests take hold of
 * the rival once the kick has sent it off and place it so that the outcome is forced. The flight
 * runs along -z, so the faller with the smaller z has got further. The level's end reaches a test
 * through the fixture's result, which is filled only if the test subscribed after loading.
 */
#include "data/data_manager.h"
#include "data/upgrade_base.h"
#include "data/upgrade_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/camera.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/click_button.h"
#include "fall/ai_character.h"
#include "fall/crashable_object.h"
#include "fall/fall_player.h"
#include "fall/kick_player.h"
#include "flow/game_play_manager.h"
#include "flow/haptic_manager.h"
#include "scenes/kick/kick_scene.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/scenes/scene_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

class KickSceneTest : public coaster_test::SceneTest {
protected:
    KickSceneTest() { world.RegisterScene("GameScene", scenes::BuildKickScene); }

    // The level counts from 0 and must be set before the load, since the scene is built to suit
    // it. A failed ASSERT here leaves only this helper; the calling test runs on.
    void Load(int level) {
        DataManager::SetCurrentLevel(level);
        ASSERT_TRUE(world.LoadSceneNow("GameScene"));
        Frame();
    }

    void ClickStart() { Click("StartButton"); }

    // Looked up afresh on each call, so that after a second Load it answers with the new scene's
    // player.
    FallPlayer* Player() const { return world.FindObjectOfType<FallPlayer>(); }
    AICharacter* Rival() const { return world.FindObjectOfType<AICharacter>(); }

    // Starts the level and plays it until the player lands, tapping every half second when asked;
    // gives the player's z at the landing.
    std::optional<float> PlayToTheLanding(bool tapping) {
        ClickStart();
        float sinceTap = 0;
        const bool landed = RunUntil([&] {
            // The check runs once per frame, so this adds up the frames between taps. Tap steps
            // two frames of its own which are not counted, so the taps come half a second and two
            // frames apart.
            sinceTap += FrameTime;
            if (tapping && sinceTap >= 0.5f) {
                sinceTap = 0;
                Tap();
            }
            return Player() && Player()->IsGameOver();
        }, 60);
        // Running out of the 60 s gives no value rather than a z, so callers must test the result
        // before reading it.
        if (!landed) return std::nullopt;
        return Player()->transform().position().z;
    }

    // Records the level's end as the gameplay controller announces it.
    void ListenForTheEnd() {
        // Needs a loaded scene, because the subscription goes to the gameplay manager that is live
        // at this moment.
        GamePlayManager& gamePlay = *GamePlayManager::Instance;
        gamePlay.OnLevelEnd.Subscribe(gamePlay, [this](bool isWin) {
            result = isWin;
            endedAt = world.time().time;
        });
    }

    coaster_test::TraceCapture trace;
    // Empty until the end is announced, which keeps "no end yet" apart from a loss.
    std::optional<bool> result;
    float endedAt = 0;
};

TEST_F(KickSceneTest, SceneHoldsTheCastAtTheVariantsDepthAndLoadsCleanly) {
    Load(0);
    for (int i = 0; i < 30; ++i) Frame();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(trace.ErrorTexts().empty()) << trace.ErrorTexts().front();

    const KickPlayer* kicker = world.FindObjectOfType<KickPlayer>();
    ASSERT_TRUE(kicker && Player() && Rival());
    EXPECT_FLOAT_EQ(kicker->transform().position().z, 33.95f);
    const glm::vec3 player = Player()->transform().position();
    const glm::vec3 rival = Rival()->transform().position();
    EXPECT_LT(player.z, 33.95f) << "in front of the kicker, along -z";
    EXPECT_GT(player.z, 31.0f) << "within reach of the foot";
    EXPECT_GT(player.y, 0.9f) << "floating clear of the ground until the kick";
    EXPECT_FLOAT_EQ(rival.x, player.x + 4);
    EXPECT_FLOAT_EQ(rival.z, player.z);
    EXPECT_FALSE(Player()->IsGameOver());
    EXPECT_FALSE(Rival()->IsGameOver());

    ASSERT_TRUE(world.FindWithTag("Ground"));
    const engine::SceneObject* propRow = world.Find("CrashableProps");
    ASSERT_TRUE(propRow);
    std::vector<CrashableObject*> props;
    propRow->GetComponentsInChildren(props);
    EXPECT_GE(props.size(), 20u);
    for (const CrashableObject* prop : props) {
        EXPECT_TRUE(prop->sceneObject().CompareTag("CrashableObjects"));
        ASSERT_TRUE(prop->GetComponent<engine::Rigidbody>());
        // A kinematic body is not moved by gravity or forces, so the props stay as placed until
        // something releases them.
        EXPECT_TRUE(prop->GetComponent<engine::Rigidbody>()->isKinematic());
    }

    ASSERT_TRUE(UpgradeManager::Instance);
    EXPECT_EQ(UpgradeManager::Instance->Upgrades.size(), 3u);
    EXPECT_TRUE(HapticManager::Instance);
    const engine::SceneObject* box = world.Find("KickBox");
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->GetComponent<engine::Animator>()->enabled());
    const engine::SceneObject* start = world.Find("StartButton");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->GetComponent<engine::Button>()->bindingCount(), 2u) << "the start menu's start and the kick";
}

TEST_F(KickSceneTest, StartButtonKicksBothAndTheLevelEndsAndReloads) {
    Load(0);
    ClickStart();
    ASSERT_TRUE(RunUntil([&] { return Player()->IsFalling(); }, 2)) << "the kick's clip handed the force over";
    EXPECT_TRUE(Rival()->IsFalling());
    EXPECT_FALSE(world.Find("Emoji")) << "the emoji is hidden by the kick";

    const engine::Camera* camera = world.mainCamera();
    float widest = 0;
    ASSERT_TRUE(RunUntil([&] {
        // The widest view is gathered over the whole flight, because the view at the landing alone
        // need not be the widest.
        widest = std::max(widest, camera->fieldOfView);
        // The camera keeps the player in view the whole flight.
        const glm::vec3 viewport = camera->WorldToViewportPoint(Player()->transform().position());
        EXPECT_TRUE(viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1 && viewport.z > 0);
        return Player()->IsGameOver();
    }, 30));
    EXPECT_GT(widest, 57) << "the view widened as the player climbed";

    // The end page offers next after a win and retry after a loss, and stays until one is pressed.
    ASSERT_TRUE(RunUntil([&] { return world.Find("NextButton") || world.Find("RetryButton"); }, 15)) << "no end page";
    const bool won = world.Find("NextButton") != nullptr;
    EXPECT_FALSE(won && world.Find("RetryButton")) << "one variant at a time";
    // The condition is never true, so this just lets one second pass, enough for an unwanted
    // reload to show up.
    RunUntil([] { return false; }, 1);
    // Each load leaves one "scene" line: the test's own load is the first, and the button's reload
    // must be the second.
    EXPECT_EQ(trace.Lines("scene").size(), 1u) << "the end page waits for the player";
    const auto clicked = engine::ClickButton(world, won ? "NextButton" : "RetryButton");
    ASSERT_TRUE(clicked.ok()) << clicked.error();
    Frame();
    ASSERT_EQ(trace.Lines("scene").size(), 2u) << "no reload";
    const auto analytics = trace.Lines("analytics");
    // Counted after the reload, so the fresh level must not report a start before its own button
    // is pressed.
    ASSERT_EQ(analytics.size(), 2u);
    EXPECT_EQ(analytics[0].value("status", ""), "Start");
    EXPECT_EQ(analytics[1].value("name", ""), "Level 0");
    EXPECT_EQ(analytics[1].value("status", ""), won ? "Complete" : "Fail");
    // The win moves the stored level from 0 to 1; a loss leaves it at 0 so the same level is
    // played again.
    EXPECT_EQ(DataManager::CurrentLevel(), won ? 1 : 0);
}

TEST_F(KickSceneTest, PlayerLandingBehindTheRivalFailsTheLevel) {
    Load(0);
    ListenForTheEnd();
    ClickStart();
    ASSERT_TRUE(RunUntil([&] { return Rival()->IsFalling(); }, 2));
    // Far ahead and just above the ground: it lands there at once.
    Rival()->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 0});
    // Being at z -1500, the rival is far beyond where the player comes down on this level, so the
    // player must lose.
    Rival()->transform().SetPosition({4, 1.2f, -1500});
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }, 30));
    EXPECT_FALSE(*result);
}

TEST_F(KickSceneTest, LandedPlayerWaitsABoundedTimeForARivalStillOnItsWay) {
    Load(0);
    ListenForTheEnd();
    ClickStart();
    // The rival may be moved only once it is falling; earlier, the kick would still send it away
    // from where it was put.
    ASSERT_TRUE(RunUntil([&] { return Rival()->IsFalling(); }, 2));
    // Held high above the kicker: it will not land in this level.
    auto* rivalBody = Rival()->GetComponent<engine::Rigidbody>();
    rivalBody->SetUseGravity(false);
    rivalBody->SetVelocity({0, 0, 0});
    // The kicker stands near z 34, so z 40 is behind it and a player flying along -z ends up
    // further than the rival.
    Rival()->transform().SetPosition({4, 500, 40});
    ASSERT_TRUE(RunUntil([&] { return Player()->IsGameOver(); }, 30));
    const float landedAt = world.time().time;
    ASSERT_TRUE(RunUntil([&] { return result.has_value(); }, 10));
    EXPECT_TRUE(*result) << "the player got further than where the rival hangs";
    // The wait is 6 s from the player's landing; the tolerance covers times that are only read
    // once per frame.
    EXPECT_NEAR(endedAt - landedAt, 6, 0.1f);
}

TEST_F(KickSceneTest, KickOfVariant18StartsTheBox) {
    // Level 7 places the kicker at z 30.58, not at the 33.95 of level 0, which shows that another
    // variant was built.
    Load(7);
    const auto* box = world.Find("KickBox")->GetComponent<engine::Animator>();
    EXPECT_FALSE(box->enabled());
    ClickStart();
    EXPECT_TRUE(box->enabled());
    EXPECT_FLOAT_EQ(world.FindObjectOfType<KickPlayer>()->transform().position().z, 30.58f);
}

TEST_F(KickSceneTest, WithBouncesBoughtTapsCarryThePlayerFurther) {
    UpgradeBase wagonCount;
    wagonCount.UpgradeType = UpgradeTypes::WagonCount;
    // Set before both loads, so the two runs have the same two bounces and differ only in the
    // taps.
    wagonCount.SetLevel(2);

    Load(0);
    const std::optional<float> untapped = PlayToTheLanding(false);
    Load(0);
    const std::optional<float> tapped = PlayToTheLanding(true);
    ASSERT_TRUE(untapped && tapped);
    EXPECT_EQ(Player()->BounceCounter(), 0) << "both bounces were used";
    // Further means a smaller z: if the untapped flight ended at -100, the tapped one would have
    // to end below -150.
    EXPECT_LT(*tapped, *untapped - 50) << "rising twice carries it much further along -z";
}

}  // namespace
