/*
 * Checks how the current level selects a kick variant, where the kicker then stands, and how the
 * kick reaches its animator and, for one variant, the box's animator. The level has to be stored
 * before the kicker's first frame or first kick, whichever comes first, because the set-up happens
 * then. The animator is on a child model, and a relay beside it passes the clip's end event up to
 * the kicker. Missing pieces are expected to be logged once instead of stopping the game.
 */
#include "data/data_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "fall/kick_anim_controller.h"
#include "fall/kick_player.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <climits>

#include <memory>

namespace {

class KickPlayerTest : public coaster_test::WorldTest {
protected:
    KickPlayerTest() {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddParameter("KickNumber", engine::ParameterType::Int);
        controller->AddParameter("Kick", engine::ParameterType::Trigger);
        controller->AddState("Idle", nullptr);
        // `boxController` is already made here, because member initialisers run before the
        // constructor's body.
        boxController->AddState("Pop", nullptr);

        boxAnimator = &world.CreateObject("KickBox").AddComponent<engine::Animator>();
        boxAnimator->SetController(boxController);
        kickerObject = &world.CreateObject("Kicker");
        // The depth of -7 matches no variant, so a kicker that was not moved is noticed.
        kickerObject->transform().SetPosition({3, 0.5f, -7});
        engine::SceneObject& model = world.CreateObject("KickerModel", &kickerObject->transform());
        animator = &model.AddComponent<engine::Animator>();
        animator->SetController(controller);
        // The relay shares the animator's object, where the clip's events arrive, while the kicker
        // is added to the parent later by each test.
        relay = &model.AddComponent<KickAnimController>();
    }

    // Adds the kicker for `level` and runs its first frame.
    KickPlayer& Kicker(int level) {
        // Level and box reference are in place before the frame, in which the kicker does its
        // set-up from them.
        DataManager::SetCurrentLevel(level);
        auto& kicker = kickerObject->AddComponent<KickPlayer>();
        kicker.kikcBoksAnim = engine::Ref<engine::Animator>(boxAnimator);
        Frame();
        return kicker;
    }

    std::shared_ptr<engine::AnimatorController> boxController = std::make_shared<engine::AnimatorController>();
    engine::Animator* boxAnimator = nullptr;
    engine::SceneObject* kickerObject = nullptr;
    engine::Animator* animator = nullptr;
    KickAnimController* relay = nullptr;
};

// A stored level, the variant it leads to and the depth the kicker takes for that variant.
struct LevelCase {
    int level;
    int kickNumber;
    float z;
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << "level " << c.level; }

class KickPlayerLevelTest : public KickPlayerTest, public ::testing::WithParamInterface<LevelCase> {};

// The eight variants 11 to 18 repeat every eight levels: level 15 leaves 7 after division by 8,
// and 11 + 7 = 18. The depth belongs to the variant, so levels 7, 15 and 23 share one.
TEST_P(KickPlayerLevelTest, LevelPicksTheVariantAndItsDepthKeepingXAndY) {
    const LevelCase c = GetParam();
    KickPlayer& kicker = Kicker(c.level);
    EXPECT_EQ(kicker.KickNumber(), c.kickNumber);
    EXPECT_EQ(kickerObject->transform().position(), glm::vec3(3, 0.5f, c.z));
    EXPECT_FALSE(boxAnimator->enabled()) << "the box waits for the kick";

    kicker.Kick();
    EXPECT_EQ(animator->GetInteger("KickNumber"), c.kickNumber);
    EXPECT_TRUE(animator->GetBool("Kick"));
    // Comparing the two truth values tests both directions: the box runs for 18 and stays off for
    // the other seven variants.
    EXPECT_EQ(boxAnimator->enabled(), c.kickNumber == 18) << "only variant 18 starts the box";
}

// For a negative level the remainder in C++ is negative or zero, so it has to be brought back into
// 0 to 7: -3 becomes 5 and gives 16. The smallest int divides evenly by 8 and gives 11; the
// largest leaves 7 and gives 18.
INSTANTIATE_TEST_SUITE_P(KickPlayerLevels, KickPlayerLevelTest,
                         ::testing::Values(LevelCase{0, 11, 33.95f}, LevelCase{1, 12, 30.06f}, LevelCase{2, 13, 32.48f},
                                           LevelCase{3, 14, 32.48f}, LevelCase{4, 15, 31.6f}, LevelCase{5, 16, 30.38f},
                                           LevelCase{6, 17, 30.58f}, LevelCase{7, 18, 30.58f}, LevelCase{8, 11, 33.95f},
                                           LevelCase{15, 18, 30.58f}, LevelCase{23, 18, 30.58f},
                                           // Hand-edited levels: negative ones count back from variant 18.
                                           LevelCase{-1, 18, 30.58f}, LevelCase{-3, 16, 30.38f},
                                           LevelCase{-8, 11, 33.95f}, LevelCase{INT_MIN, 11, 33.95f},
                                           LevelCase{INT_MAX, 18, 30.58f}));

// The start button is bound to the kick: pressed in the level's first frame, its click comes before Start.
TEST_F(KickPlayerTest, AKickBeforeTheFirstFrameStillKicksThisLevelsVariant) {
    const coaster_test::TraceCapture trace;
    // Level 7 gives variant 18, the one that starts the box, so a second set-up would show by
    // switching the box off again.
    DataManager::SetCurrentLevel(7);
    auto& kicker = kickerObject->AddComponent<KickPlayer>();
    kicker.kikcBoksAnim = engine::Ref<engine::Animator>(boxAnimator);
    // No frame has run yet, so the kick has to do the set-up itself before it can know its
    // variant.
    kicker.Kick();
    EXPECT_EQ(animator->GetInteger("KickNumber"), 18);
    EXPECT_TRUE(animator->GetBool("Kick"));
    EXPECT_TRUE(boxAnimator->enabled());
    Frame();
    EXPECT_TRUE(boxAnimator->enabled()) << "the set-up is not done again at Start";
    EXPECT_EQ(kickerObject->transform().position(), glm::vec3(3, 0.5f, 30.58f));
    EXPECT_TRUE(trace.ErrorTexts().empty());
}

TEST_F(KickPlayerTest, KickRepeatsTheSameVariantEachTime) {
    KickPlayer& kicker = Kicker(7);
    for (int i = 0; i < 3; ++i) {
        // Clearing the trigger first makes the next check show that this kick set it, not an
        // earlier one.
        animator->ResetTrigger("Kick");
        kicker.Kick();
        EXPECT_TRUE(animator->GetBool("Kick"));
        EXPECT_EQ(animator->GetInteger("KickNumber"), 18);
    }
    EXPECT_TRUE(boxAnimator->enabled());
}

TEST_F(KickPlayerTest, ClipEndEventReachesTheKickerThroughTheRelay) {
    const coaster_test::TraceCapture trace;
    Kicker(0);
    auto clip = std::make_shared<engine::AnimationClip>(0.2f, false);
    // The name has to match the relay's method, since the event finds its receiver by that text.
    clip->AddEvent(0.2f, "OnAnimationEnd");
    auto controller = std::make_shared<engine::AnimatorController>();
    // The clip's state is the controller's sole one, so it plays without a kick.
    controller->AddState("Kick11", clip);
    animator->SetController(controller);
    // Twenty frames are a third of a second, past the event at 0.2. Success is seen just by the
    // absence of errors, which a lost event or a relay without a kicker would leave.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(trace.ErrorTexts().empty()) << "the event found the relay and the relay the kicker";
}

TEST_F(KickPlayerTest, RelayWithoutAKickerAboveAndKickerWithoutAnimatorAreLoggedOnce) {
    const coaster_test::TraceCapture trace;
    const engine::Log::Quiet quiet;
    engine::SceneObject& stray = world.CreateObject("StrayModel");
    auto& strayRelay = stray.AddComponent<KickAnimController>();
    // The relay is called directly, twice, on an object with no kicker on it or above it.
    strayRelay.OnAnimationEnd();
    strayRelay.OnAnimationEnd();

    engine::SceneObject& bare = world.CreateObject("BareKicker");
    auto& kicker = bare.AddComponent<KickPlayer>();  // no animator, no box
    Frame();
    kicker.Kick();
    kicker.Kick();
    const auto errors = trace.ErrorTexts();
    // The stray relay has one line for its two calls. The kicker has two lines, lacking both an
    // animator and a box, and its second kick adds none.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].rfind("StrayModel: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("BareKicker: ", 0), 0u) << errors[1];
    EXPECT_EQ(errors[2].rfind("BareKicker: ", 0), 0u) << errors[2];
}

}  // namespace
