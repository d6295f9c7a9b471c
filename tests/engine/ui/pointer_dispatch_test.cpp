// The UI's pointer dispatch: presses, releases and clicks from the first touch, and which widget is on top.
#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "engine/core/touch_state.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"
#include "toolkit/touch_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::TouchState;
using Log = std::vector<std::string>;

// Records the name of its object each time the button there clicks.
class ClickNamer : public engine::Component {
public:
    // Not owned. It must be set before the first click, since Clicked uses it without a null
    // check.
    Log* log = nullptr;
    void Watch(engine::Button& button) { button.onClick.Subscribe(this, &ClickNamer::Clicked); }

private:
    void Clicked() { log->push_back(name()); }
};

void RecordClicks(engine::Button& button, Log& log) {
    auto& namer = button.sceneObject().AddComponent<ClickNamer>();
    // The log goes in before the subscription, so no click can find it null.
    namer.log = &log;
    namer.Watch(button);
}

// Returns the recorder so that a test can also look at the last event data, not just at the order
// of the notifications.
uitest::PointerRecorder& RecordPointer(engine::SceneObject& object, Log& log) {
    auto& recorder = object.AddComponent<uitest::PointerRecorder>();
    recorder.log = &log;
    return recorder;
}

// Each of Down, MoveTo and Up changes touch 0 and then runs exactly one frame, so the dispatcher
// sees every step by itself. A Tap is therefore two frames, with the click expected in the second.
class PointerDispatchTest : public coaster_test::WorldTest {
protected:
    void Down(glm::vec2 at) {
        Frame([&](TouchState& t) { t.Press(0, at); });
    }
    void MoveTo(glm::vec2 at) {
        Frame([&](TouchState& t) { t.Move(0, at); });
    }
    void Up() {
        Frame([](TouchState& t) { t.Release(0); });
    }
    void Tap(glm::vec2 at) {
        Down(at);
        Up();
    }

    engine::SceneObject& canvas = uitest::MakeCanvas(world);
    // Clicks and raw pointer notifications go to separate logs, because several tests expect one
    // without the other.
    Log clicks;
    Log pointer;
};

TEST_F(PointerDispatchTest, TapClicksOnTheReleaseAndTracesTheClick) {
    const coaster_test::TraceCapture trace;
    engine::Button& play = uitest::MakeButton(world, "Play", canvas, {540, 600});
    RecordClicks(play, clicks);

    Down({540, 600});
    EXPECT_TRUE(clicks.empty()) << "a press alone does not click";
    Up();
    EXPECT_EQ(clicks, Log{"Play"});
    const auto traced = trace.Lines("click");
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0].value("name", ""), "Play");

    // Neither a tap on nothing nor a near miss may add a click or a trace line, so both counts
    // below stay as they were.
    Tap({540, 1500});  // empty screen
    Tap({645, 600});   // just right of the button
    EXPECT_EQ(clicks, Log{"Play"});
    EXPECT_EQ(trace.Lines("click").size(), 1u);
}

TEST_F(PointerDispatchTest, NonInteractableButtonTakesThePressButDoesNotClick) {
    engine::Button& below = uitest::MakeButton(world, "Below", canvas, {540, 600});
    // Made after Below at the same place, so it lies on top and is the one that receives the
    // press.
    engine::Button& upgrade = uitest::MakeButton(world, "Upgrade", canvas, {540, 600});
    RecordClicks(below, clicks);
    RecordClicks(upgrade, clicks);
    RecordPointer(upgrade.sceneObject(), pointer);
    upgrade.interactable = false;

    Tap({540, 600});
    EXPECT_EQ(pointer, (Log{"Upgrade.down", "Upgrade.up"})) << "pointer notifications still arrive";
    EXPECT_TRUE(clicks.empty()) << "neither the button nor the one it covers clicks";

    // Interactable is looked at anew for each tap; setting it back is enough, with no need to
    // subscribe again.
    upgrade.interactable = true;
    Tap({540, 600});
    EXPECT_EQ(clicks, Log{"Upgrade"});
}

// A click needs the release over the widget that took the press. The pressed widget still gets its
// up notification wherever the finger ends, so a handler that starts something on down can rely on
// up to finish it.
TEST_F(PointerDispatchTest, PressThatEndsOnAnotherWidgetClicksNothing) {
    engine::Button& left = uitest::MakeButton(world, "Left", canvas, {300, 600});
    engine::Button& right = uitest::MakeButton(world, "Right", canvas, {800, 600});
    for (engine::Button* button : {&left, &right}) {
        RecordClicks(*button, clicks);
        RecordPointer(button->sceneObject(), pointer);
    }

    Down({300, 600});
    MoveTo({800, 600});
    Up();
    EXPECT_EQ(pointer, (Log{"Left.down", "Left.up"})) << "the release goes to the pressed widget only";
    EXPECT_TRUE(clicks.empty());

    // Leaving and coming back before the release still clicks.
    pointer.clear();
    Down({300, 600});
    // Being over another widget for a frame does not cancel the press; only the position at the
    // release decides.
    MoveTo({800, 600});
    MoveTo({310, 610});
    Up();
    EXPECT_EQ(clicks, Log{"Left"});
}

TEST_F(PointerDispatchTest, CancelledTouchReleasesWithoutClicking) {
    engine::Button& button = uitest::MakeButton(world, "Button", canvas, {540, 600});
    RecordClicks(button, clicks);
    RecordPointer(button.sceneObject(), pointer);
    Down({540, 600});
    // The second argument marks the touch as cancelled. The button is told of the release, so it
    // does not stay pressed, but there is no click even though the finger never left it.
    Frame([](TouchState& t) { t.Release(0, true); });
    EXPECT_EQ(pointer, (Log{"Button.down", "Button.up"}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerDispatchTest, OnlyTheFirstTouchDrivesTheUi) {
    engine::Button& button = uitest::MakeButton(world, "Button", canvas, {540, 600});
    RecordClicks(button, clicks);
    // Touch 0 rests on empty screen and is never lifted, so touch 1 is a second finger for its
    // whole life, and its complete tap on the button is ignored.
    Frame([](TouchState& t) { t.Press(0, {540, 1800}); });
    Frame([](TouchState& t) { t.Press(1, {540, 600}); });
    Frame([](TouchState& t) { t.Release(1); });
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerDispatchTest, EventDataTellsWhereAndWho) {
    engine::Button& button = uitest::MakeButton(world, "Button", canvas, {540, 600});
    auto& recorder = RecordPointer(button.sceneObject(), pointer);
    // Ten units off the button's centre in both directions, which tells the touch's own position
    // apart from the widget's.
    Down({530, 590});
    EXPECT_EQ(recorder.last.position, glm::vec2(530, 590));
    EXPECT_EQ(recorder.last.pointerPress.get(), &button.sceneObject());
    MoveTo({900, 100});
    Up();
    // After the move, position has followed the finger while pressPosition still holds where the
    // press began.
    EXPECT_EQ(recorder.last.position, glm::vec2(900, 100));
    EXPECT_EQ(recorder.last.pressPosition, glm::vec2(530, 590));
    EXPECT_FALSE(recorder.last.hovered) << "released over nothing";
}

// ---- which widget is on top -----------------------------------------------------------------------

struct TopCase {
    std::string label;
    // Builds widgets over the screen's centre on `canvas` (a root canvas of sorting order 0).
    std::function<void(engine::World&, engine::SceneObject& canvas, Log& clicks)> build;
    std::string clicked;  // empty: nothing clicks
};
// Googletest finds this function through the type's namespace and prints the label in place of the
// raw bytes of the struct.
inline void PrintTo(const TopCase& c, std::ostream* out) { *out << c.label; }

engine::Button& Centred(engine::World& world, const std::string& name, engine::SceneObject& canvas, Log& clicks,
                        glm::vec2 size = {200, 100}) {
    // Each button is centred on the very point the test taps, so stacking alone decides which one
    // clicks.
    engine::Button& button = uitest::MakeButton(world, name, canvas, {540, 960}, size);
    RecordClicks(button, clicks);
    return button;
}

// Takes its parameter type as the base in place of the shared world fixture, so the test body sets
// up the world and the canvas itself.
class TopmostTest : public ::testing::TestWithParam<TopCase> {};

TEST_P(TopmostTest, TheTopmostWidgetTakesTheTap) {
    const TopCase& c = GetParam();
    // Declared before the world, so it is destroyed after it.
    coaster_test::ClassWideReset reset;
    Log clicks;
    engine::World world;
    engine::SceneObject& canvas = uitest::MakeCanvas(world);
    c.build(world, canvas, clicks);
    // The first pass presses and the second releases, each in a frame of its own. BeginFrame has
    // to come before the touch change of that frame.
    for (const bool down : {true, false}) {
        world.touches().BeginFrame();
        if (down) {
            world.touches().Press(0, {540, 960});
        } else {
            world.touches().Release(0);
        }
        world.Frame(1.0f / 60);
    }
    // An empty name has to become an empty log; a log holding one empty string would not be equal
    // to it.
    EXPECT_EQ(clicks, c.clicked.empty() ? Log{} : Log{c.clicked});
}

INSTANTIATE_TEST_SUITE_P(
    UiPointer, TopmostTest,
    ::testing::Values(
        TopCase{"LaterSiblingOnTop",
                [](engine::World& w, engine::SceneObject& canvas, Log& log) {
                    Centred(w, "first", canvas, log);
                    // Two siblings at the same place: the one added later is on top.
                    Centred(w, "second", canvas, log);
                },
                "second"},
        TopCase{"MovedUnderALaterSiblingGoesOnTop",
                [](engine::World& w, engine::SceneObject& canvas, Log& log) {
                    engine::Button& first = Centred(w, "first", canvas, log);
                    Centred(w, "second", canvas, log);
                    engine::SceneObject& holder = uitest::MakeWidget(w, "holder", canvas, {0, 0}, {1080, 1920});
                    // The holder is the canvas's last child, so first rises above second by moving
                    // into it, although it was made earlier. The holder spans the full 1080 by
                    // 1920, which keeps the button centred under the tap.
                    first.transform().SetParent(&holder.transform(), false);
                },
                "first"},
        TopCase{"ChildOverItsParentWhateverTheCreationOrder",
                [](engine::World& w, engine::SceneObject& canvas, Log& log) {
                    engine::Button& child = Centred(w, "child", canvas, log, {50, 50});
                    engine::Button& parent = Centred(w, "parent", canvas, log, {400, 400});
                    // The 400 by 400 parent was made later and would cover the 50 by 50 child as a
                    // sibling. Once nested, the child lies over it.
                    child.transform().SetParent(&parent.transform(), false);
                },
                "child"},
        TopCase{"LaterSiblingCoversTheEarlierOnesChildren",
                [](engine::World& w, engine::SceneObject& canvas, Log& log) {
                    engine::Button& panel = Centred(w, "panel", canvas, log, {400, 400});
                    engine::SceneObject& inner = uitest::MakeWidget(w, "inner", panel.sceneObject(), {0, 0}, {50, 50});
                    // The inner widget gets a button and an image so that it could take the tap.
                    // It still loses, because a later sibling of the panel covers the panel
                    // together with its children.
                    RecordClicks(inner.AddComponent<engine::Button>(), log);
                    inner.AddComponent<engine::Image>();
                    Centred(w, "cover", canvas, log);
                },
                "cover"},
        TopCase{"HigherSortingOrderCanvasWinsThoughMadeFirst",
                [](engine::World& w, engine::SceneObject& canvas, Log& log) {
                    // The order is changed after the canvas was made and has to count all the
                    // same. With equal orders the newer canvas would win, so only 5 against 0 puts
                    // this one in front.
                    canvas.GetComponent<engine::Canvas>()->sortingOrder = 5;
                    Centred(w, "front", canvas, log);
                    engine::SceneObject& back = uitest::MakeCanvas(w, "Back", 0);
                    Centred(w, "back", back, log);
                },
                "front"},
        TopCase{"EqualOrdersNewerCanvasOnTop",
                [](engine::World& w, engine::SceneObject& canvas, Log& log) {
                    Centred(w, "old", canvas, log);
                    // Both canvases have order 0, so the tie is settled by age, the newer one on
                    // top.
                    engine::SceneObject& newer = uitest::MakeCanvas(w, "Newer", 0);
                    Centred(w, "new", newer, log);
                },
                "new"},
        TopCase{"NoRaycastTargetLetsThePointerThrough",
                [](engine::World& w, engine::SceneObject& canvas, Log& log) {
                    Centred(w, "below", canvas, log);
                    // The glass is the later sibling and would stop the tap; with raycastTarget
                    // off it is passed over and the search goes on below it.
                    uitest::MakeImage(w, "glass", canvas, {540, 960}).GetComponent<engine::Image>()->raycastTarget = false;
                },
                "below"},
        TopCase{"InactiveWidgetIsNotHit",
                [](engine::World& w, engine::SceneObject& canvas, Log& log) {
                    Centred(w, "below", canvas, log);
                    // Made last and so on top, but inactive, which leaves the button underneath as
                    // the target.
                    Centred(w, "hidden", canvas, log).sceneObject().SetActive(false);
                },
                "below"},
        TopCase{"DisabledImageIsNotHitAndComesBackWhenEnabled",
                [](engine::World& w, engine::SceneObject& canvas, Log& log) {
                    Centred(w, "below", canvas, log);
                    auto* image = Centred(w, "top", canvas, log).GetComponent<engine::Image>();
                    // Switching the image off and on again has to leave it hittable and in its old
                    // place above its sibling.
                    image->SetEnabled(false);
                    image->SetEnabled(true);
                },
                "top"},
        TopCase{"DisabledCanvasIsNotHit",
                [](engine::World& w, engine::SceneObject& canvas, Log& log) {
                    Centred(w, "below", canvas, log);
                    // Order 10 would beat the root canvas's 0, so the tap reaches below only
                    // because the whole canvas is disabled.
                    engine::SceneObject& off = uitest::MakeCanvas(w, "Off", 10);
                    Centred(w, "off", off, log);
                    off.GetComponent<engine::Canvas>()->SetEnabled(false);
                },
                "below"},
        TopCase{"PlainImageOnTopBlocksTheButtonBelow",
                [](engine::World& w, engine::SceneObject& canvas, Log& log) {
                    Centred(w, "below", canvas, log);
                    // The panel has no button on itself or on its parents, so the press ends
                    // there: it is not handed down to the button underneath, and nothing clicks.
                    uitest::MakeImage(w, "panel", canvas, {540, 960});
                },
                ""},
        TopCase{"LabelOnAButtonPressesTheButton",
                [](engine::World& w, engine::SceneObject& canvas, Log& log) {
                    engine::Button& button = Centred(w, "button", canvas, log);
                    // The 180 by 80 label covers the tapped point, so it is hit first and the
                    // press passes up to the button that holds it.
                    uitest::MakeWidget(w, "label", button.sceneObject(), {0, 0}, {180, 80}).AddComponent<engine::Text>().text =
                        "Play";
                },
                "button"},
        TopCase{"DestroyedWidgetIsNotHit",
                [](engine::World& w, engine::SceneObject& canvas, Log& log) {
                    Centred(w, "below", canvas, log);
                    // Destroyed before the first frame is run, so the press must already find it
                    // gone.
                    w.Destroy(Centred(w, "gone", canvas, log).sceneObject());
                },
                "below"}),
    [](const auto& info) { return info.param.label; });

// ---- handlers that change the scene ---------------------------------------------------------------

// Suspends the game's touch input while its widget is pressed, as the game's upgrade buttons do.
class TouchBlocker : public engine::Component, public engine::PointerHandler {
protected:
    // Reaches the manager through its static Instance, so a TouchManager must exist before the
    // widget is pressed.
    void OnPointerDown(const engine::PointerEventData&) override { VelkTools::TouchManager::Instance->isActive = false; }
    void OnPointerUp(const engine::PointerEventData&) override { VelkTools::TouchManager::Instance->isActive = true; }
};

class TouchCounter : public engine::Component {
public:
    // Counts touches that got past the UI to the touch manager, which is how the test tells
    // whether the manager was suspended.
    int began = 0;
    void Listen(VelkTools::TouchManager& manager) { manager.onTouchBegan.Subscribe(this, &TouchCounter::Began); }

private:
    void Began(VelkTools::TouchInput) { ++began; }
};

TEST_F(PointerDispatchTest, PressedWidgetSuspendsTouchInputInTheSameFrame) {
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    auto& manager = world.CreateObject("TouchManager").AddComponent<VelkTools::TouchManager>();
    auto& touches = world.CreateObject("game").AddComponent<TouchCounter>();
    touches.Listen(manager);

    // The blocker sits on the button; the press lands on the button's label and finds its way up.
    engine::Button& button = uitest::MakeButton(world, "Upgrade", canvas, {540, 600});
    button.sceneObject().AddComponent<TouchBlocker>();
    uitest::MakeWidget(world, "label", button.sceneObject(), {0, 0}, {200, 100}).AddComponent<engine::Text>();
    // A plain image with a blocker and no button blocks as well.
    uitest::MakeImage(world, "panel", canvas, {540, 1400}).AddComponent<TouchBlocker>();

    // The order within the frame matters: the press is dispatched before the manager updates. The
    // other way round, the manager would report the touch as begun and the count would be 1.
    Down({540, 600});
    EXPECT_EQ(touches.began, 0) << "the touch manager updated after the press had suspended it";
    EXPECT_FALSE(manager.isActive);
    // The release switches the manager on again in its own frame, and that does not make the
    // ending touch count as begun.
    Up();
    EXPECT_TRUE(manager.isActive);

    Tap({540, 1400});
    EXPECT_EQ(touches.began, 0);
    // The counterpart to the zeros above: with no widget in the way the same listener does count
    // the touch, so those zeros are not just a missing connection.
    Tap({540, 200});  // no widget there
    EXPECT_EQ(touches.began, 1);
}

// Destroys its own object when pressed.
class SelfDestroyer : public engine::Component, public engine::PointerHandler {
protected:
    // Destroys the object while the dispatcher is still in the middle of notifying the components
    // on it.
    void OnPointerDown(const engine::PointerEventData&) override { world().Destroy(sceneObject()); }
};

TEST_F(PointerDispatchTest, ComponentsDestroyedByAnEarlierHandlerAreNotCalled) {
    engine::Button& button = uitest::MakeButton(world, "Bomb", canvas, {540, 600});
    RecordClicks(button, clicks);
    button.sceneObject().AddComponent<SelfDestroyer>();
    // Handlers on one object are called in the order they were added, so the destroyer acts first.
    // The empty log shows that the recorder then gets neither the down nor, a frame later, the up.
    RecordPointer(button.sceneObject(), pointer);  // after the destroyer on the same object
    Tap({540, 600});
    EXPECT_TRUE(pointer.empty());
    EXPECT_TRUE(clicks.empty());
    Tap({540, 600});  // the object is gone: nothing is under the pointer
    EXPECT_TRUE(pointer.empty());
}

// Bound to a button: hides the page it is on, or reloads the scene.
class PageActions : public engine::Component {
public:
    // These strings are the names given to AddBinding, so the spelling must be the same in both
    // places.
    PageActions() {
        RegisterOperation("HidePage", &PageActions::HidePage);
        RegisterOperation("Reload", &PageActions::Reload);
    }
    // Must be set before HidePage can run, as it is used there without a check.
    engine::Ref<engine::SceneObject> page;
    void HidePage() { page->SetActive(false); }
    void Reload() { world().LoadScene("Menu"); }
};

// The binding hides the page, and the button with it, in the middle of its own click. The
// listeners still to come must be called nevertheless, so the name is logged once even though the
// page is already inactive.
TEST_F(PointerDispatchTest, ClickMayHideItsPageAndLaterListenersStillRun) {
    engine::SceneObject& page = uitest::MakeWidget(world, "page", canvas, {0, 0}, {1080, 1920});
    engine::Button& button = uitest::MakeButton(world, "Close", page, {540, 600});
    auto& actions = world.CreateObject("actions").AddComponent<PageActions>();
    actions.page = page;
    button.AddBinding(actions, "HidePage");
    RecordClicks(button, clicks);  // a run-time listener, called after the bindings

    Tap({540, 600});
    EXPECT_FALSE(page.activeInHierarchy());
    EXPECT_EQ(clicks, Log{"Close"});
    Tap({540, 600});
    EXPECT_EQ(clicks, Log{"Close"}) << "the hidden page takes no more taps";
}

TEST_F(PointerDispatchTest, ClickThatReloadsTheSceneLeavesTheNewSceneWorking) {
    // The builder runs at every load, so each reload makes a new canvas, a new button and a new
    // PageActions bound to it; nothing is carried over from the scene before.
    world.RegisterScene("Menu", [](engine::World& w) {
        engine::SceneObject& menu = uitest::MakeCanvas(w, "Menu");
        engine::Button& go = uitest::MakeButton(w, "Go", menu, {540, 600});
        go.AddBinding(w.CreateObject("actions").AddComponent<PageActions>(), "Reload");
    });
    // Loads at once, without waiting for a frame, which is why the count can be checked on the
    // next line.
    world.LoadSceneNow("Menu");
    ASSERT_EQ(world.sceneLoadCount(), 1);
    // The click replaces the scene that holds the very button being clicked. By the end of the tap
    // the count has gone from 1 to 2.
    Tap({540, 600});
    EXPECT_EQ(world.sceneLoadCount(), 2);
    // This tap lands on the button made by the second load. A dispatcher still holding on to the
    // old scene's widgets would not get the count to 3.
    Tap({540, 600});
    EXPECT_EQ(world.sceneLoadCount(), 3) << "the reloaded scene's button works";
}

}  // namespace
