/*
 * Plays finger input against a sling and checks how the bone follows the drag, where it stops and
 * what a release does to the wagon. The fixture builds a rig whose bone is pulled along local x
 * and swung along local y. A test starts the game, presses, moves and lifts, each in its own
 * frame, then reads the bone, the wagon's parent and body, and the launch phase. The game has to
 * start before the press, because a finger that is already down at the start does not arm the
 * drag.
 */
#include "ride/trajectory_controller.h"

#include "tests/ride/ride_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::TouchState;
using ridetest::RideTest;

class TrajectoryControllerTest : public RideTest {
protected:
    // Ends with one frame so the components have run once before a test starts the game. With
    // these limits a full pull is local x = -10 and a full swing is local y = -5 or 5.
    TrajectoryControllerTest() {
        Upgrades(0);
        Passengers();
        rig = Wagon();
        engine::SceneObject& sling = world.CreateObject("Sling");
        sling.transform().SetPosition({0, 5, -1});
        bone = &world.CreateObject("Bone", &sling.transform()).transform();
        bone->SetLocalPosition(rest);
        sling.transform().SetEulerAngles({0, 0, 90});  // the bone's axes are not the world's
        Rig(rig.object->transform());
        controller = &sling.AddComponent<TrajectoryController>();
        controller->yLimits = {-5, 5};
        controller->xLimits = {-10, 2};
        controller->MainBone = engine::Ref<engine::Transform>(bone);
        controller->Wagon = engine::Ref<WagonAnimVersion>(rig.wagon);
        Frame();
    }

    // Remembers where the finger went down, because the touch state takes absolute positions while
    // MoveBy is given differences.
    void Press(glm::vec2 at = {540, 960}) {
        finger = at;
        Frame([at](TouchState& t) { t.Press(0, at); });
    }
    // One frame of `frameTime` in which the finger moves by `delta` pixels.
    void MoveBy(glm::vec2 delta, float frameTime = FrameTime) {
        finger += delta;
        // Steps the touches and the world by hand instead of through the Frame helper, so that a
        // test can choose the length of the frame.
        world.touches().BeginFrame();
        world.touches().Move(0, finger);
        world.Frame(frameTime);
    }
    void Lift() {
        Frame([](TouchState& t) { t.Release(0); });
    }

    const glm::vec3 rest{0, 0, 0};
    ridetest::WagonRig rig;
    engine::Transform* bone = nullptr;
    TrajectoryController* controller = nullptr;
    glm::vec2 finger{0, 0};
};

// Compares each axis on its own, so a failure shows which coordinate is off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TrajectoryControllerTest, TheStartHangsTheWagonOnTheBoneAndOnlyAFreshTouchArmsTheDrag) {
    Press();  // the finger that pressed start is still down when the level starts
    const glm::quat wagonRotation = rig.object->transform().rotation();
    gamePlay->GameStarted();
    EXPECT_EQ(rig.object->transform().parent(), bone);
    ExpectNear(rig.object->transform().localPosition(), {0.03f, 0, 0});
    // The sling is rolled by 90 degrees, so this fails if the wagon takes over the bone's rotation
    // when it is hung there instead of keeping its own.
    EXPECT_LT(ridetest::AngleBetween(rig.object->transform().rotation(), wagonRotation), 1e-3f);

    MoveBy({30, -30});
    ExpectNear(bone->localPosition(), rest);
    Lift();
    EXPECT_EQ(rig.object->transform().parent(), bone) << "lifting the old finger must not release";

    Press();
    MoveBy({6, -12});
    // At 1/60 s a frame the factor is 1/6, so the delta (6, -12) moves the bone to (-2, 1, 0).
    ExpectNear(bone->localPosition(), rest + glm::vec3(-12, 6, 0) * 10.0f * FrameTime);
}

struct DragCase {
    const char* name;
    float frameTime;
    glm::vec2 delta;
};

// Repeats one drag at several frame lengths. The delta is already the whole movement of that
// frame, so scaling it by the real frame time would make the sling slower on fast devices.
class TrajectoryControllerDrag : public TrajectoryControllerTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(TrajectoryControllerDrag, MovesTheBoneBySwappedAxesTimesSpeedWhateverTheFrameTime) {
    gamePlay->GameStarted();
    Press();
    const DragCase& c = GetParam();
    MoveBy(c.delta, c.frameTime);
    // Vertical finger movement drives local x, horizontal drives local y; the scale is the one of a 1/60 s frame.
    ExpectNear(bone->localPosition(), rest + glm::vec3(c.delta.y, c.delta.x, 0) * 10.0f / 60.0f);
    const glm::vec3 afterMove = bone->localPosition();
    Frames(3);  // the finger rests: zero deltas
    ExpectNear(bone->localPosition(), afterMove);
}

// The three cases with the delta (6, -12) must all end at (-2, 1, 0), whether the frame takes
// 1/30, 1/60 or 1/144 s. UpAndLeft ends at (0.5, -1.5, 0). All of these stay inside the limits, so
// no step is refused.
INSTANTIATE_TEST_SUITE_P(TrajectoryController, TrajectoryControllerDrag,
                         ::testing::Values(DragCase{"DownAndRight", 1.0f / 60, {6, -12}},
                                           DragCase{"UpAndLeft", 1.0f / 60, {-9, 3}},
                                           DragCase{"SameFingerLongerFrame", 1.0f / 30, {6, -12}},
                                           DragCase{"SameFingerShorterFrame", 1.0f / 144, {6, -12}}),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// A step is refused only when the bone is already past the limit and would go further out. The
// position is not clamped, which is why the bone can rest beyond the limit by up to one step.
TEST_F(TrajectoryControllerTest, DragStopsAtMostOneStepPastALimitAndBackingOffFreesIt) {
    gamePlay->GameStarted();
    Press();
    // 24 px a frame is 4 units: -4, -8, then -12, one step past xLimits.x = -10, where it stops.
    for (int i = 0; i < 5; ++i) MoveBy({0, -24});
    EXPECT_NEAR(bone->localPosition().x, -12, 1e-3f);
    MoveBy({0, 6});  // backing off is free at once
    EXPECT_NEAR(bone->localPosition().x, -11, 1e-3f);
    // The bone is at -11, still past -10, so another outward step is refused although the one
    // before it went inward.
    MoveBy({0, -24});
    EXPECT_NEAR(bone->localPosition().x, -11, 1e-3f);

    for (int i = 0; i < 4; ++i) MoveBy({-24, 0});  // sideways: -4, then -8 past yLimits.x = -5
    EXPECT_NEAR(bone->localPosition().y, -8, 1e-3f);
    // Each axis is held by its own limits: the bone could swing sideways while x was past its
    // limit, and x did not change.
    EXPECT_NEAR(bone->localPosition().x, -11, 1e-3f);
}

// Launch keeps the body kinematic, while Sideways and Weak hand it to physics in the frame of the
// release; willStop then tells Weak from Sideways. Tap releases nothing.
enum class Outcome { Sideways, Launch, Weak, Tap };

// Example for the limits {-5, 5}: the bone at (-0.49, 0.24) gives a pull of 0.049 and a swing of
// 0.048, both under 0.05, so it is a tap. At (-0.51, 0) the pull is 0.051, which counts as a
// release but a weak one.
struct ReleaseCase {
    const char* name;
    glm::vec2 yLimits;
    glm::vec3 bone;  // where the bone is when the finger lifts
    Outcome outcome;
};

// The two unequal limits show that the side matters: with {-1, 4} a swing of 0.6 is a share of
// 0.15 and still launches, while -0.6 is a share of 0.6 and fails sideways. A limit of 0 on the
// side of the swing must not spoil a full pull.
class TrajectoryControllerRelease : public TrajectoryControllerTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(TrajectoryControllerRelease, PullFractionsDecideTheLaunch) {
    const ReleaseCase& c = GetParam();
    controller->yLimits = c.yLimits;
    gamePlay->GameStarted();
    Press();
    // Sets the bone directly instead of dragging it, which gives exact fractions and positions
    // past a limit. It has to come after the press and before the lift, since the lift reads the
    // position.
    bone->SetLocalPosition(c.bone);
    Lift();
    if (c.outcome == Outcome::Tap) {
        EXPECT_EQ(rig.object->transform().parent(), bone) << "a tap launches nothing";
        EXPECT_TRUE(rig.body->isKinematic());
        EXPECT_EQ(controller->launchPhase(), LaunchPull::Phase::Waiting);
        // A tap leaves the bone where it was; there is no spring back.
        ExpectNear(bone->localPosition(), c.bone);
        return;
    }
    EXPECT_EQ(rig.object->transform().parent(), nullptr);
    EXPECT_EQ(controller->launchPhase(), LaunchPull::Phase::Released);
    const bool shotOff = !rig.body->isKinematic();
    switch (c.outcome) {
        case Outcome::Sideways:
            EXPECT_TRUE(shotOff);
            EXPECT_FALSE(rig.wagon->willStop());
            break;
        case Outcome::Launch:
            EXPECT_FALSE(shotOff);
            EXPECT_FALSE(rig.wagon->willStop());
            break;
        case Outcome::Weak:
            EXPECT_TRUE(shotOff);
            EXPECT_TRUE(rig.wagon->willStop());
            break;
        // Handled by the early return above; listed so that the switch names every outcome.
        case Outcome::Tap:
            break;
    }
}

// Sideways is the share of the way to the limit on the side the bone went; the pull is measured from local x = 0.
// Both under 0.05 is a tap.
INSTANTIATE_TEST_SUITE_P(
    TrajectoryController, TrajectoryControllerRelease,
    ::testing::Values(ReleaseCase{"AtRest", {-5, 5}, {0, 0, 0}, Outcome::Tap},
                      ReleaseCase{"JustUnderATap", {-5, 5}, {-0.49f, 0.24f, 0}, Outcome::Tap},
                      ReleaseCase{"APullJustOverATap", {-5, 5}, {-0.51f, 0, 0}, Outcome::Weak},
                      ReleaseCase{"ASwingJustOverATap", {-5, 5}, {0, -0.26f, 0}, Outcome::Weak},
                      ReleaseCase{"FullPull", {-5, 5}, {-10, 0, 0}, Outcome::Launch},
                      ReleaseCase{"BeyondFullPull", {-5, 5}, {-11.5f, 0, 0}, Outcome::Launch},
                      ReleaseCase{"PushedForward", {-5, 5}, {1.5f, 0, 0}, Outcome::Tap},
                      ReleaseCase{"SeventyPercent", {-5, 5}, {-7, 0, 0}, Outcome::Launch},
                      ReleaseCase{"FiftyPercent", {-5, 5}, {-5, 0, 0}, Outcome::Weak},
                      ReleaseCase{"SmallShareOfTheWideSide", {-1, 4}, {-10, 0.6f, 0}, Outcome::Launch},
                      ReleaseCase{"LargeShareOfTheNarrowSide", {-1, 4}, {-10, -0.6f, 0}, Outcome::Sideways},
                      ReleaseCase{"PastTheLeftLimit", {-5, 5}, {-10, -7, 0}, Outcome::Sideways},
                      ReleaseCase{"ZeroLimitOnThatSide", {-5, 0}, {-10, 0.5f, 0}, Outcome::Launch}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST_F(TrajectoryControllerTest, AfterTheReleaseTheBoneSpringsBackAndTouchesNoLongerReachTheSling) {
    gamePlay->GameStarted();
    Press();
    // The bone goes to -4, -8 and -12 and the fourth step is refused, so the release is a full
    // pull.
    for (int i = 0; i < 4; ++i) MoveBy({0, -24});
    Lift();
    const float released = world.time().time;
    EXPECT_EQ(rig.object->transform().parent(), nullptr);
    Seconds(0.25f);
    EXPECT_LT(bone->localPosition().x, -0.5f) << "still springing back";
    // Together with the first wait this is 0.51 s, just over the 0.5 s the bone takes to return.
    Seconds(0.25f + 0.01f);
    ExpectNear(bone->localPosition(), rest);
    EXPECT_GE(world.time().time - released, 0.5f);

    Press();
    MoveBy({20, -30});
    Lift();
    ExpectNear(bone->localPosition(), rest);
    EXPECT_EQ(rig.object->transform().parent(), nullptr);
    // A second release would have decided again, with the bone at rest: a weak launch.
    EXPECT_FALSE(rig.wagon->willStop());
    // Within these few frames a good launch is still kinematic, whereas a weak one would already
    // have handed the body to physics.
    EXPECT_TRUE(rig.body->isKinematic());
}

TEST_F(TrajectoryControllerTest, AStrayTapLeavesTheSlingWaitingAndTheNextDragLaunches) {
    EXPECT_EQ(controller->launchPhase(), LaunchPull::Phase::Idle);
    gamePlay->GameStarted();
    EXPECT_EQ(controller->launchPhase(), LaunchPull::Phase::Waiting);
    Press();
    EXPECT_EQ(controller->launchPhase(), LaunchPull::Phase::Pulling);
    // The finger has not moved, so both fractions are 0 and the phase falls back to Waiting
    // instead of going on to Released.
    Lift();
    EXPECT_EQ(controller->launchPhase(), LaunchPull::Phase::Waiting);
    EXPECT_EQ(rig.object->transform().parent(), bone);

    Press();
    for (int i = 0; i < 4; ++i) MoveBy({0, -100});  // 10 / 60 a pixel: the full pull at 60 pixels
    // One move of 100 pixels already takes the bone to about -16.7, past the limit of -10, so the
    // fraction is held at 1 and does not read 1.67.
    EXPECT_FLOAT_EQ(controller->PullFraction(), 1);
    Lift();
    EXPECT_EQ(controller->launchPhase(), LaunchPull::Phase::Released);
    EXPECT_EQ(rig.object->transform().parent(), nullptr);
    EXPECT_FALSE(rig.wagon->willStop());
    // The launch's fractions stay readable while the bone springs back.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(controller->PullFraction(), 1);
}

}  // namespace
