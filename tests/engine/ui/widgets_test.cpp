// UI widgets as the screens use them: fill amounts kept in range, and click bindings that survive cloning.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(UiImageTest, FillAmountIsKeptWithinZeroAndOne) {
    struct Case {
        float given;
        float kept;
    };
    // NaN compares false with both bounds, so a clamp built on comparisons alone can hand it back
    // unchanged; the last case pins it to 0. The infinities go to the nearer bound.
    const Case cases[] = {{0.25f, 0.25f},
                          {0, 0},
                          {1, 1},
                          {-0.5f, 0},
                          {1.5f, 1},
                          {std::numeric_limits<float>::infinity(), 1},
                          {-std::numeric_limits<float>::infinity(), 0},
                          {std::nanf(""), 0}};
    engine::World world;
    auto& image = world.CreateObject("bar").AddComponent<engine::Image>();
    EXPECT_EQ(image.fillAmount(), 1) << "a new image is full";
    // One image takes the cases in turn, so each result must replace the last: -0.5 arrives while
    // the bar is at 1 and has to come out as 0.
    for (const Case& c : cases) {
        image.SetFillAmount(c.given);
        EXPECT_EQ(image.fillAmount(), c.kept) << "given " << c.given;
    }
}

// Counts calls of its named operation.
class Counter : public engine::Component {
public:
    // Bindings find the method by this string, so it must match the one passed to AddBinding.
    // Registering in the constructor makes it known before a test can bind to it.
    Counter() { RegisterOperation("Add", &Counter::Add); }
    int count = 0;
    void Add() { ++count; }
};

class UiButtonBindingTest : public coaster_test::WorldTest {
protected:
    // Press and release go into separate frames, so the button sees the finger down before it
    // lifts. The point is in screen pixels.
    void Tap(glm::vec2 at) {
        Frame([&](engine::TouchState& t) { t.Press(0, at); });
        Frame([](engine::TouchState& t) { t.Release(0); });
    }
    engine::SceneObject& canvas = uitest::MakeCanvas(world);
};

TEST_F(UiButtonBindingTest, CloneKeepsItsBindingsOnItsOwnCopies) {
    // A button template with a counter inside its own tree and one outside it.
    engine::SceneObject& templ = world.CreateTemplate("ButtonTemplate", &canvas.transform());
    templ.AddComponent<engine::RectTransform>().SetSizeDelta({200, 100});
    templ.AddComponent<engine::Image>();
    auto& button = templ.AddComponent<engine::Button>();
    // Parented under the template, so Clone copies it and the copy's binding must follow to the
    // new counter. The next one has no parent and is not copied.
    auto& inside = world.CreateObject("inside", &templ.transform()).AddComponent<Counter>();
    auto& outside = world.CreateObject("outside").AddComponent<Counter>();
    button.AddBinding(inside, "Add");
    button.AddBinding(outside, "Add");

    engine::SceneObject& copy = world.Clone(templ, &canvas.transform());
    copy.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -360});  // screen (540, 600)
    ASSERT_EQ(copy.GetComponent<engine::Button>()->bindingCount(), 2u);

    // The copy covers y 550 to 650 here, while the template stays around the canvas centre at y
    // 960, so the tap reaches the copy alone.
    Tap({540, 600});
    EXPECT_EQ(copy.transform().Find("inside")->sceneObject().GetComponent<Counter>()->count, 1);
    EXPECT_EQ(inside.count, 0) << "the template's own counter is not the clone's";
    EXPECT_EQ(outside.count, 1) << "a target outside the tree stays shared";
}

// The dead target and the unknown name are bound ahead of the good binding, so a count of 1 proves
// that neither stops the ones after it. The exact error list also shows that the dead target is
// skipped without a message.
TEST_F(UiButtonBindingTest, BindingToAMissingOperationIsLoggedAndDeadTargetsSkipped) {
    const coaster_test::TraceCapture trace;
    const engine::Log::Quiet quiet;
    engine::Button& button = uitest::MakeButton(world, "Start", canvas, {540, 600});
    auto& kept = world.CreateObject("kept").AddComponent<Counter>();
    auto& gone = world.CreateObject("gone").AddComponent<Counter>();
    button.AddBinding(gone, "Add");
    button.AddBinding(kept, "Missing");
    button.AddBinding(kept, "Add");
    world.Destroy(gone.sceneObject());

    Tap({540, 600});
    EXPECT_EQ(kept.count, 1);
    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{"Start: the click binding 'Missing' names no operation of kept"});
}

}  // namespace
