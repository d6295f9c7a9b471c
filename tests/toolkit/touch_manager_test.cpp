/*
 * Feeds finger input to the touch manager frame by frame and checks the record it keeps and which
 * of its four lists it raises. The fixture sets up a main camera, the manager and a recorder
 * subscribed to all four lists; a test runs frames, then reads the names with Lists and the
 * records with Take. Take empties the recorder, so Lists has to be read first. World positions
 * follow the camera, so expected ones are computed while it stands where it stood during the
 * frame. The scene tests at the end build their own world instead.
 */
#include "toolkit/touch_manager.h"

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "scenes/game_scene.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace glm {
// Readable positions in failure messages.
inline void PrintTo(const vec2& value, std::ostream* out) { *out << "(" << value.x << ", " << value.y << ")"; }
}  // namespace glm

namespace {

using engine::TouchState;
using VelkTools::TouchInput;
using VelkTools::TouchManager;
using VelkTools::TouchPhase;

// One notification: the name of the list that raised it and a copy of the record as it was at that
// moment.
struct Heard {
    std::string list;
    TouchInput touch;
};

// A game component stand-in: subscribed to all four lists, it keeps every record it is handed.
class TouchRecorder : public engine::Component {
public:
    // One sequence for all four lists, in order of arrival, so tests can check the order across
    // lists.
    std::vector<Heard> heard;

    // Only what is raised after this call is heard, so call it before the first touch of interest.
    void Listen(TouchManager& manager) {
        manager.onTouchBegan.Subscribe(this, &TouchRecorder::Began);
        manager.onTouchMoved.Subscribe(this, &TouchRecorder::Moved);
        manager.onTouchEnded.Subscribe(this, &TouchRecorder::Ended);
        manager.OnTouch.Subscribe(this, &TouchRecorder::Touched);
    }

    // The names alone, in order; unlike Take it leaves the records in place.
    std::vector<std::string> Lists() const {
        std::vector<std::string> lists;
        for (const Heard& h : heard) lists.push_back(h.list);
        return lists;
    }

private:
    void Began(TouchInput touch) { heard.push_back({"began", touch}); }
    void Moved(TouchInput touch) { heard.push_back({"moved", touch}); }
    void Ended(TouchInput touch) { heard.push_back({"ended", touch}); }
    // OnTouch hands over no record, so a default one is stored. Its fields say nothing about the
    // touch.
    void Touched() { heard.push_back({"touch", {}}); }
};

// The pointers below only borrow components created in the world; nothing here deletes them.
class TouchManagerTest : public coaster_test::WorldTest {
protected:
    TouchManagerTest() {
        engine::SceneObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
        manager = &world.CreateObject("TouchManager").AddComponent<TouchManager>();
        recorder = &world.CreateObject("recorder").AddComponent<TouchRecorder>();
        recorder->Listen(*manager);
    }

    // The camera moves between polls so that world positions and deltas are not all zero.
    void MoveCamera(float x, float y) { camera->transform().SetPosition({x, y, -10}); }
    // What the manager must record for a screen point: the camera's conversion at depth 0, z dropped.
    glm::vec2 WorldOf(glm::vec2 screen) const {
        // Uses the camera where it stands now, so call this after the frame in question and before
        // the next MoveCamera.
        const glm::vec3 point = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        return {point.x, point.y};
    }

    // The records handed out since the last call.
    std::vector<Heard> Take() {
        std::vector<Heard> taken;
        // The swap empties the recorder in the same step, so the next call starts from a clean
        // list.
        taken.swap(recorder->heard);
        return taken;
    }

    // Exact comparison is fine here: the tests use whole-number screen points, whose differences
    // floats hold exactly.
    static void ExpectPositions(const TouchInput& touch, glm::vec2 first, glm::vec2 screen, glm::vec2 delta) {
        EXPECT_EQ(touch.FirstScreenPosition, first);
        EXPECT_EQ(touch.ScreenPosition, screen);
        EXPECT_EQ(touch.DeltaScreenPosition, delta);
    }
    // Compares floats exactly too, so callers should build their expected values with WorldOf and
    // the same subtraction, not with rounded literals.
    static void ExpectWorld(const TouchInput& touch, glm::vec2 first, glm::vec2 position, glm::vec2 delta) {
        EXPECT_EQ(touch.FirstWorldPosition, first);
        EXPECT_EQ(touch.WorldPosition, position);
        EXPECT_EQ(touch.DeltaWorldPosition, delta);
    }

    engine::Camera* camera = nullptr;
    TouchManager* manager = nullptr;
    TouchRecorder* recorder = nullptr;
};

// ---- phases -------------------------------------------------------------------------------------

struct PhaseCase {
    // Also used as the test's name, so it must be unique and contain only letters, digits or
    // underscores.
    const char* name;
    // Whether a finger is pressed in a frame before the one under test; the moving, resting and
    // lifting cases need one.
    bool fingerDownBefore;
    // A plain function pointer, so only lambdas without captures fit.
    void (*input)(TouchState&);
    TouchPhase phase;
    // The lists expected in the tested frame, in the order they are raised.
    std::vector<std::string> raised;
};
// Test names and messages show the case by its name.
inline void PrintTo(const PhaseCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from the fixture.
class TouchPhaseTest : public TouchManagerTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(TouchPhaseTest, PlatformPhaseMapsToOneList) {
    const PhaseCase& c = GetParam();
    if (c.fingerDownBefore) Frame([](TouchState& t) { t.Press(0, {100, 200}); });
    // Drops what the preparing press raised, so only the tested frame's notifications are
    // compared.
    Take();

    Frame(c.input);

    EXPECT_EQ(manager->touch().Phase, c.phase);
    // Has to come before the loop, since Take empties the recorder.
    EXPECT_EQ(recorder->Lists(), c.raised);
    for (const Heard& h : Take()) {
        if (h.list != "touch") {
            EXPECT_EQ(h.touch.Phase, c.phase) << h.list;
        }
    }
}

// Several inputs share a phase: a resting finger counts as Moved, a cancelled touch as Ended. Only
// the start of a touch raises two lists, and OnTouch comes second. Without a finger the phase is
// NotActive and nothing is raised.
INSTANTIATE_TEST_SUITE_P(
    Phases, TouchPhaseTest,
    ::testing::Values(
        PhaseCase{"Began", false, [](TouchState& t) { t.Press(0, {100, 200}); }, TouchPhase::Started, {"began", "touch"}},
        PhaseCase{"Moved", true, [](TouchState& t) { t.Move(0, {140, 260}); }, TouchPhase::Moved, {"moved"}},
        PhaseCase{"Stationary", true, [](TouchState&) {}, TouchPhase::Moved, {"moved"}},
        PhaseCase{"Ended", true, [](TouchState& t) { t.Release(0); }, TouchPhase::Ended, {"ended"}},
        PhaseCase{"Cancelled", true, [](TouchState& t) { t.Release(0, true); }, TouchPhase::Ended, {"ended"}},
        PhaseCase{"NoTouch", false, [](TouchState&) {}, TouchPhase::NotActive, {}}),
    [](const ::testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.name); });

// ---- the record ---------------------------------------------------------------------------------

TEST_F(TouchManagerTest, MovedMeasuresFromThePreviousPollAndKeepsWhereTheTouchBegan) {
    Frame([](TouchState& t) { t.Press(0, {100, 200}); });
    // Taken before MoveCamera, while the camera is still where the press was polled.
    const glm::vec2 start = WorldOf({100, 200});
    MoveCamera(1, 2);
    Frame([](TouchState& t) { t.Move(0, {130, 180}); });
    const glm::vec2 second = WorldOf({130, 180});
    MoveCamera(1.5f, 2);
    Frame([](TouchState& t) { t.Move(0, {150, 180}); });

    EXPECT_EQ(recorder->Lists(), (std::vector<std::string>{"began", "touch", "moved", "moved"}));
    const std::vector<Heard> heard = Take();
    ASSERT_EQ(heard.size(), 4u);
    // Index 1 is the "touch" entry without a record, so the moves are at 2 and 3.
    ExpectPositions(heard[0].touch, {100, 200}, {100, 200}, {0, 0});
    ExpectWorld(heard[0].touch, start, start, {0, 0});
    ExpectPositions(heard[2].touch, {100, 200}, {130, 180}, {30, -20});
    ExpectWorld(heard[2].touch, start, second, second - start);
    // The delta is 150 - 130 = 20, measured from the previous poll; from the start of the touch it
    // would be 50.
    ExpectPositions(heard[3].touch, {100, 200}, {150, 180}, {20, 0});
    ExpectWorld(heard[3].touch, start, WorldOf({150, 180}), WorldOf({150, 180}) - second);
}

TEST_F(TouchManagerTest, RestingFingerRaisesMovedWithZeroDeltasEveryFrame) {
    Frame([](TouchState& t) { t.Press(0, {100, 200}); });
    MoveCamera(1, 0);
    Frame([](TouchState& t) { t.Move(0, {110, 200}); });
    Take();

    // No input at all: the finger stays down, and each frame still has to raise Moved.
    for (int i = 0; i < 3; ++i) Frame();

    const std::vector<Heard> heard = Take();
    ASSERT_EQ(heard.size(), 3u);
    for (const Heard& h : heard) {
        EXPECT_EQ(h.list, "moved");
        // The last movement was (10, 0). A resting frame must replace it with zero, or a receiver
        // adding up deltas would keep drifting.
        ExpectPositions(h.touch, {100, 200}, {110, 200}, {0, 0});
        EXPECT_EQ(h.touch.DeltaWorldPosition, glm::vec2(0, 0));
    }
}

TEST_F(TouchManagerTest, EndedCarriesThePreviousPollAndNoTouchKeepsTheRecord) {
    Frame([](TouchState& t) { t.Press(0, {100, 200}); });
    Frame([](TouchState& t) { t.Move(0, {150, 250}); });
    // A copy, because later frames rewrite the manager's record.
    const TouchInput lastMove = manager->touch();
    // If the manager converted the position again on the lift, the world values would shift with
    // the camera and the check below would fail.
    MoveCamera(5, 5);
    Frame([](TouchState& t) {
        t.Move(0, {400, 400});  // the lifting frame's position is not recorded
        t.Release(0);
    });

    const std::vector<Heard> heard = Take();
    ASSERT_EQ(heard.size(), 4u);
    ASSERT_EQ(heard[3].list, "ended");
    // The delta is still the last move's (50, 50), not zero, so adding it up again on Ended would
    // count that move twice.
    ExpectPositions(heard[3].touch, {100, 200}, {150, 250}, {50, 50});
    ExpectWorld(heard[3].touch, lastMove.FirstWorldPosition, lastMove.WorldPosition, lastMove.DeltaWorldPosition);

    // The frame after the lift changes only the phase; positions and deltas stay readable.
    Frame();
    const TouchInput idle = manager->touch();
    EXPECT_EQ(idle.Phase, TouchPhase::NotActive);
    ExpectPositions(idle, {100, 200}, {150, 250}, {50, 50});
    ExpectWorld(idle, lastMove.FirstWorldPosition, lastMove.WorldPosition, lastMove.DeltaWorldPosition);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TouchManagerTest, BeganKeepsTheDeltasOfThePreviousTouch) {
    Frame([](TouchState& t) { t.Press(0, {100, 200}); });
    MoveCamera(2, 0);
    Frame([](TouchState& t) { t.Move(0, {130, 190}); });
    const glm::vec2 worldDelta = manager->touch().DeltaWorldPosition;
    Frame([](TouchState& t) { t.Release(0); });
    Frame();
    Take();

    MoveCamera(3, 3);
    // A different finger starts the second touch, after an idle frame, and is followed just like
    // the first.
    Frame([](TouchState& t) { t.Press(1, {500, 600}); });

    const std::vector<Heard> heard = Take();
    ASSERT_EQ(heard.size(), 2u);
    // Both positions are new, but the delta is the old touch's (130, 190) - (100, 200) = (30,
    // -10). A receiver of Began must not take it for movement.
    ExpectPositions(heard[0].touch, {500, 600}, {500, 600}, {30, -10});
    ExpectWorld(heard[0].touch, WorldOf({500, 600}), WorldOf({500, 600}), worldDelta);
    // Exactly the camera's shift from x = 0 to x = 2. The finger's own (30, -10) on the screen
    // adds nothing to the world delta at depth 0.
    EXPECT_EQ(worldDelta, glm::vec2(2, 0));
}

// ---- suspending, fingers, duplicates ------------------------------------------------------------

TEST_F(TouchManagerTest, InactiveManagerPollsNothingAndALaterTouchIsFirstSeenAsMoved) {
    Frame([](TouchState& t) { t.Press(0, {100, 200}); });
    Frame([](TouchState& t) { t.Move(0, {120, 200}); });
    Frame([](TouchState& t) { t.Release(0); });
    const TouchInput before = manager->touch();
    Take();

    manager->isActive = false;
    // The press falls into a frame that is not polled, so its beginning passes unseen.
    Frame([](TouchState& t) { t.Press(3, {700, 900}); });
    Frame([](TouchState& t) { t.Move(3, {720, 880}); });
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(manager->touch().Phase, TouchPhase::Ended);  // not polled: still the lift seen before
    ExpectPositions(manager->touch(), before.FirstScreenPosition, before.ScreenPosition, before.DeltaScreenPosition);

    manager->isActive = true;
    // The finger has been down since the suspended frames and now merely rests, so the first poll
    // takes it for a move.
    Frame();

    const std::vector<Heard> heard = Take();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].list, "moved");
    // Measured from the previous touch's position; where this one began was never seen.
    ExpectPositions(heard[0].touch, {100, 200}, {720, 880}, glm::vec2(720, 880) - glm::vec2(120, 200));
}

TEST_F(TouchManagerTest, ASecondFingerChangesNothing) {
    Frame([](TouchState& t) { t.Press(0, {100, 200}); });
    Frame([](TouchState& t) { t.Press(1, {900, 900}); });
    // The second finger is moved first in this frame, yet the record must follow finger 0.
    Frame([](TouchState& t) {
        t.Move(1, {800, 700});
        t.Move(0, {110, 200});
    });
    // Lifting the other finger must not raise Ended while the first is still down.
    Frame([](TouchState& t) { t.Release(1); });
    Frame([](TouchState& t) { t.Press(2, {10, 10}); });
    Frame([](TouchState& t) { t.Release(0); });

    EXPECT_EQ(recorder->Lists(), (std::vector<std::string>{"began", "touch", "moved", "moved", "moved", "moved", "ended"}));
    const std::vector<Heard> heard = Take();
    ASSERT_EQ(heard.size(), 7u);
    ExpectPositions(heard[2].touch, {100, 200}, {100, 200}, {0, 0});
    ExpectPositions(heard[3].touch, {100, 200}, {110, 200}, {10, 0});
    ExpectPositions(heard[4].touch, {100, 200}, {110, 200}, {0, 0});
    ExpectPositions(heard[5].touch, {100, 200}, {110, 200}, {0, 0});
    // The lift repeats the poll before it, in which finger 0 rested, hence the zero delta.
    ExpectPositions(heard[6].touch, {100, 200}, {110, 200}, {0, 0});
}

TEST_F(TouchManagerTest, ASecondManagerRemovesOnlyItsComponentAndTheFirstKeepsItsSubscribers) {
    engine::SceneObject& second = world.CreateObject("second");
    TouchRecorder& other = second.AddComponent<TouchRecorder>();
    TouchManager& copy = second.AddComponent<TouchManager>();

    // The duplicate is already dead when AddComponent returns, while its object and the other
    // component on it live on.
    EXPECT_FALSE(copy.IsAlive());
    EXPECT_TRUE(second.IsAlive());
    EXPECT_TRUE(other.IsAlive());
    EXPECT_EQ(TouchManager::Instance.get(), manager);

    Frame([](TouchState& t) { t.Press(0, {100, 200}); });
    EXPECT_EQ(recorder->Lists(), (std::vector<std::string>{"began", "touch"}));
    EXPECT_TRUE(other.heard.empty());
}

// ---- in the game's scene ------------------------------------------------------------------------

TEST(TouchManagerSceneTest, TheReloadedScenesManagerTakesOverAndRaisesAgain) {
    // Declared before the world, so it is destroyed after it.
    const coaster_test::ClassWideReset reset;
    engine::World world;
    world.RegisterScene("GameScene", [](engine::World& w) { scenes::BuildSpine(w); });
    world.LoadSceneNow("GameScene");
    // A copy of the reference, which goes on naming the first manager after Instance has moved to
    // the new one.
    const engine::Ref<TouchManager> first = TouchManager::Instance;
    ASSERT_TRUE(first);

    // The outcome is checked only after the following frame, unlike that of LoadSceneNow above.
    ASSERT_TRUE(world.LoadScene("GameScene"));
    world.Frame(1.0f / 60);

    EXPECT_FALSE(first);
    ASSERT_TRUE(TouchManager::Instance);
    EXPECT_FALSE(TouchManager::Instance.SameAs(first));
    // Subscriptions to the old manager went with it, so a new recorder listens to the one now in
    // Instance.
    TouchRecorder& recorder = world.CreateObject("recorder").AddComponent<TouchRecorder>();
    recorder.Listen(*TouchManager::Instance);
    world.touches().BeginFrame();
    world.touches().Press(0, {540, 960});
    world.Frame(1.0f / 60);
    EXPECT_EQ(recorder.Lists(), (std::vector<std::string>{"began", "touch"}));
}

TEST(TouchManagerSceneTest, WithoutAMainCameraTheScreenPositionsStillArriveAndTheSceneErrorIsNamedOnce) {
    const coaster_test::ClassWideReset reset;
    const coaster_test::TraceCapture trace;
    const engine::Log::Quiet quiet;
    engine::World world;
    TouchManager& manager = world.CreateObject("TouchManager").AddComponent<TouchManager>();
    TouchRecorder& recorder = world.CreateObject("recorder").AddComponent<TouchRecorder>();
    recorder.Listen(manager);

    world.touches().Press(0, {100, 200});
    world.Frame(1.0f / 60);
    // There is no fixture to drive the input here, so the test opens the next input frame itself
    // before moving the finger.
    world.touches().BeginFrame();
    world.touches().Move(0, {120, 200});
    world.Frame(1.0f / 60);

    ASSERT_EQ(recorder.Lists(), (std::vector<std::string>{"began", "touch", "moved"}));
    EXPECT_EQ(recorder.heard[2].touch.ScreenPosition, glm::vec2(120, 200));
    EXPECT_EQ(recorder.heard[2].touch.DeltaScreenPosition, glm::vec2(20, 0));
    const std::vector<std::string> errors = trace.ErrorTexts();
    // Two polls had no camera to convert with, but the error is written just once.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TouchManager"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("camera"), std::string::npos) << errors[0];
}

}  // namespace
