// Clicking a button by name, as input scripts do: through the pointer dispatch, apart from touch input.
#include "engine/core/world.h"
#include "engine/ui/click_button.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Button gives each button a click counter on its own object, and Clicks finds it there again, so
// Clicks may only be asked about buttons made through Button: it uses the component pointer
// without a null check.
class ClickButtonTest : public coaster_test::WorldTest {
protected:
    engine::Button& Button(const std::string& name, glm::vec2 at) {
        engine::Button& button = uitest::MakeButton(world, name, canvas, at);
        auto& counter = button.sceneObject().AddComponent<uitest::ClickCounter>();
        counter.Watch(button);
        return button;
    }
    static int Clicks(const engine::Button& button) { return button.GetComponent<uitest::ClickCounter>()->clicks; }

    // The base class is constructed before this member, so the world already exists when the
    // canvas is made in it.
    engine::SceneObject& canvas = uitest::MakeCanvas(world);
};

TEST_F(ClickButtonTest, ClickPlaysInTheNextFrameThroughTheUiOnly) {
    const coaster_test::TraceCapture trace;
    engine::Button& start = Button("StartButton", {300, 1500});
    std::vector<std::string> pointer;
    auto& recorder = start.sceneObject().AddComponent<uitest::PointerRecorder>();
    // The recorder writes into the test's own vector, which it does not own, so it has to be set
    // before the frame that plays the click.
    recorder.log = &pointer;

    const auto clicked = engine::ClickButton(world, "StartButton");
    ASSERT_TRUE(clicked.ok()) << clicked.error();
    EXPECT_EQ(Clicks(start), 0) << "queued, not played";
    // One frame plays both halves of the click, the press and the release, as the two log entries
    // below show.
    Frame();
    EXPECT_EQ(Clicks(start), 1);
    EXPECT_EQ(pointer, (std::vector<std::string>{"StartButton.down", "StartButton.up"}));
    EXPECT_EQ(recorder.last.pointerId, engine::PointerEventData::ScriptPointerId);
    EXPECT_EQ(recorder.last.position, glm::vec2(300, 1500)) << "at the button's centre";
    EXPECT_EQ(world.touches().touchCount(), 0) << "touch input never sees the click";
    // Checked with ASSERT because the next line indexes the first entry.
    ASSERT_EQ(trace.Lines("click").size(), 1u);
    EXPECT_EQ(trace.Lines("click")[0].value("name", ""), "StartButton");
    Frame();
    EXPECT_EQ(Clicks(start), 1) << "played once";
}

TEST_F(ClickButtonTest, WithoutAnActiveButtonOfThatNameItFailsNamingIt) {
    Button("Hidden", {540, 600}).sceneObject().SetActive(false);
    Button("Disabled", {540, 800}).SetEnabled(false);
    uitest::MakeImage(world, "JustAnImage", canvas, {540, 1000});
    // The four names fail for different reasons but share one message: no such object, an inactive
    // object, a disabled button component, and an object with no button at all.
    for (const std::string name : {"Nope", "Hidden", "Disabled", "JustAnImage"}) {
        const auto clicked = engine::ClickButton(world, name);
        ASSERT_FALSE(clicked.ok()) << name;
        EXPECT_EQ(clicked.error(), "no active button named '" + name + "'");
    }
    // This button is active and is found by name, but its object stands under no canvas, so it has
    // no place on the screen to press and gets an error of its own.
    engine::SceneObject& loose = world.CreateObject("Loose");
    loose.AddComponent<engine::Button>();
    const auto clicked = engine::ClickButton(world, "Loose");
    ASSERT_FALSE(clicked.ok());
    EXPECT_EQ(clicked.error(), "the button 'Loose' is not on a screen-space canvas");
}

// Success from ClickButton means only that a button was found and the click queued. Whether it
// counts is settled when the frame dispatches it, so Covered and Locked return ok and still get no
// click.
TEST_F(ClickButtonTest, GetsWhatARealTapWouldGet) {
    engine::Button& covered = Button("Covered", {540, 600});
    uitest::MakeImage(world, "Cover", canvas, {540, 600});
    engine::Button& locked = Button("Locked", {540, 900});
    locked.interactable = false;
    engine::Button& labelled = Button("Labelled", {540, 1200});
    // The label lies over the button's centre, where the scripted press lands, and the click still
    // reaches the button that is its parent.
    uitest::MakeWidget(world, "label", labelled.sceneObject(), {0, 0}, {200, 100}).AddComponent<engine::Text>();

    for (const char* name : {"Covered", "Locked", "Labelled"}) EXPECT_TRUE(engine::ClickButton(world, name).ok()) << name;
    Frame();
    EXPECT_EQ(Clicks(covered), 0);
    EXPECT_EQ(Clicks(locked), 0);
    EXPECT_EQ(Clicks(labelled), 1);
}

TEST_F(ClickButtonTest, TheFirstMadeOfTwoNamesakesIsClicked) {
    engine::Button& first = Button("Next", {300, 600});
    engine::Button& second = Button("Next", {800, 600});
    ASSERT_TRUE(engine::ClickButton(world, "Next").ok());
    Frame();
    EXPECT_EQ(Clicks(first), 1);
    EXPECT_EQ(Clicks(second), 0);

    // With the first one inactive the search moves on to its namesake instead of failing.
    first.sceneObject().SetActive(false);
    ASSERT_TRUE(engine::ClickButton(world, "Next").ok());
    Frame();
    EXPECT_EQ(Clicks(second), 1);
}

}  // namespace
