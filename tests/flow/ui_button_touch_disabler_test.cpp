// A press on a widget with the touch disabler does not reach the game's touch handling.
#include "flow/ui_button_touch_disabler.h"

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/ui/click_button.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"
#include "toolkit/touch_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using engine::TouchState;
using VelkTools::TouchManager;

// The game's side: notes which touch lists were raised.
class TouchListener : public engine::Component {
public:
    // Names in the order the lists were raised, since the last Take.
    std::vector<std::string> heard;

    // Needs a manager that already exists; the listener passes itself as the owner of all three
    // subscriptions.
    void Listen(TouchManager& manager) {
        manager.onTouchBegan.Subscribe(this, &TouchListener::Began);
        manager.onTouchMoved.Subscribe(this, &TouchListener::Moved);
        manager.onTouchEnded.Subscribe(this, &TouchListener::Ended);
    }
    // Hands the names out and leaves the list empty, so each check sees just what was raised since
    // the one before it.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

private:
    void Began(VelkTools::TouchInput) { heard.emplace_back("began"); }
    void Moved(VelkTools::TouchInput) { heard.emplace_back("moved"); }
    void Ended(VelkTools::TouchInput) { heard.emplace_back("ended"); }
};

// Builds a scene with a touch manager, a listener on its three events and one button that carries
// the disabler. A test feeds touches frame by frame and compares three results: whether the
// manager is active, what the listener heard, and how many clicks the button counted. The click
// count matters because touches must be kept from the game without being kept from the button.
class TouchDisablerTest : public coaster_test::WorldTest {
protected:
    TouchDisablerTest() {
        engine::SceneObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<engine::Camera>();
        manager = &world.CreateObject("TouchManager").AddComponent<TouchManager>();
        listener = &world.CreateObject("Sling").AddComponent<TouchListener>();
        listener->Listen(*manager);

        engine::SceneObject& canvas = uitest::MakeCanvas(world);
        button = &uitest::MakeButton(world, "UpgradeButton_Roller", canvas, {540, 400}, {600, 200});
        button->sceneObject().AddComponent<UIButtonTouchDisabler>();
        // A label on the button: a press on it still reaches the button's object.
        uitest::MakeWidget(world, "Label", button->sceneObject(), {200, 0}, {100, 40}).AddComponent<engine::Image>();
        clicks = &button->sceneObject().AddComponent<uitest::ClickCounter>();
        clicks->Watch(*button);
    }

    // The world owns the objects behind these four pointers; they hold because no test here
    // reloads the scene or destroys them.
    TouchManager* manager = nullptr;
    TouchListener* listener = nullptr;
    engine::Button* button = nullptr;
    uitest::ClickCounter* clicks = nullptr;
};

TEST_F(TouchDisablerTest, APressedWidgetKeepsTouchEventsAwayUntilItIsReleased) {
    Frame([](TouchState& t) { t.Press(0, {540, 400}); });
    EXPECT_FALSE(manager->isActive);
    Frame([](TouchState& t) { t.Move(0, {560, 420}); });
    // A frame with no change to the touch: the finger stays down, and holding it must raise
    // nothing either.
    Frame();
    EXPECT_TRUE(listener->Take().empty()) << "neither the press nor the drag reached the game";

    Frame([](TouchState& t) { t.Release(0); });
    EXPECT_TRUE(manager->isActive);
    EXPECT_EQ(clicks->clicks, 1);
    // The frame of the release may raise "ended" or nothing at all, and both pass; "began" or
    // "moved" would mean the press had leaked through.
    for (const std::string& list : listener->Take()) EXPECT_EQ(list, "ended") << "no touch began on the widget";

    Frame([](TouchState& t) { t.Press(0, {540, 1500}); });
    EXPECT_EQ(listener->Take(), std::vector<std::string>{"began"}) << "the next touch elsewhere is heard";
}

TEST_F(TouchDisablerTest, APressOnItsLabelCountsAsAPressOnTheWidget) {
    // The label sits 200 to the right of the button's centre, so 540 + 200 = 740 lands on it.
    Frame([](TouchState& t) { t.Press(0, {740, 400}); });
    EXPECT_FALSE(manager->isActive);
    Frame([](TouchState& t) { t.Release(0); });
    EXPECT_TRUE(manager->isActive);
}

TEST_F(TouchDisablerTest, TouchesOutsideTheWidgetAreHeardAsUsual) {
    Frame([](TouchState& t) { t.Press(0, {540, 1500}); });
    Frame([](TouchState& t) { t.Move(0, {540, 1400}); });
    Frame([](TouchState& t) { t.Release(0); });
    EXPECT_TRUE(manager->isActive);
    // One entry per frame, in order: the press, the move and the release are each raised exactly
    // once.
    EXPECT_EQ(listener->Take(), (std::vector<std::string>{"began", "moved", "ended"}));
}

TEST_F(TouchDisablerTest, AScriptClickLeavesTouchInputOn) {
    const auto clicked = engine::ClickButton(world, "UpgradeButton_Roller");
    ASSERT_TRUE(clicked.ok()) << clicked.error();
    Frame();
    EXPECT_EQ(clicks->clicks, 1);
    EXPECT_TRUE(manager->isActive) << "pressed and released within the frame";
}

// Builds its own world instead of using the fixture, which would add a TouchManager. The reset,
// trace and quiet objects are declared before the world, so they outlive it and still cover its
// destruction.
TEST(TouchDisablerSceneDataTest, WithoutATouchManagerPressesAreLoggedOnceAndStillClick) {
    const coaster_test::ClassWideReset reset;
    const coaster_test::TraceCapture trace;
    const engine::Log::Quiet quiet;
    engine::World world;
    engine::SceneObject& canvas = uitest::MakeCanvas(world);
    engine::Button& button = uitest::MakeButton(world, "Widget", canvas, {540, 400});
    button.sceneObject().AddComponent<UIButtonTouchDisabler>();
    auto& clicks = button.sceneObject().AddComponent<uitest::ClickCounter>();
    clicks.Watch(button);

    // Two full presses, since only a second one can show that the error is not logged again.
    for (int i = 0; i < 2; ++i) {
        world.touches().BeginFrame();
        world.touches().Press(0, {540, 400});
        world.Frame(0.1f);
        world.touches().BeginFrame();
        world.touches().Release(0);
        world.Frame(0.1f);
    }
    EXPECT_EQ(clicks.clicks, 2);
    EXPECT_EQ(trace.ErrorTexts(),
              std::vector<std::string>{"Widget: UIButtonTouchDisabler finds no TouchManager in the scene"});
}

}  // namespace
