// SDL events into the game's touch list: phases frame by frame, touch ids, and positions in game pixels.
#include "engine/platform/sdl_touch_input.h"
#include "engine/core/touch_state.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Made-up ids. The test gives this one to the input, so an event stamped with another window, such
// as 99, must be ignored.
constexpr Uint32 WindowId = 7;
constexpr SDL_TouchID Screen = 3;

// Coordinates are window points with y running down. The zero in "which" stands for a real mouse,
// as opposed to SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.button.type = type;
    event.button.windowID = WindowId;
    event.button.which = 0;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}
SDL_Event MouseDown(int x, int y) { return MouseButton(SDL_MOUSEBUTTONDOWN, x, y); }
SDL_Event MouseUp(int x, int y) { return MouseButton(SDL_MOUSEBUTTONUP, x, y); }
// The left button is marked as held in each move, even in a case that sends one after the release.
// No touch is expected there, so a move alone must not start one.
SDL_Event MouseMove(int x, int y) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.windowID = WindowId;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}
// SDL's mouse copy of a finger event.
SDL_Event CopiedFromFinger(SDL_Event event) {
    // Also used on motion events: SDL lays out "which" at the same place in the button and motion
    // structs, so writing through the button member reaches both.
    event.button.which = SDL_TOUCH_MOUSEID;
    return event;
}
SDL_Event OfWindow(SDL_Event event, Uint32 window) {
    event.button.windowID = window;
    return event;
}

// Positions are fractions of the window from 0 to 1, not points. Passing SDL_MOUSE_TOUCHID as the
// device makes the event look like SDL's finger copy of a mouse event.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = Screen) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.windowID = WindowId;
    return event;
}
SDL_Event FingerDown(SDL_FingerID finger, float x, float y) { return Finger(SDL_FINGERDOWN, finger, x, y); }
SDL_Event FingerMove(SDL_FingerID finger, float x, float y) { return Finger(SDL_FINGERMOTION, finger, x, y); }
SDL_Event FingerUp(SDL_FingerID finger, float x, float y) { return Finger(SDL_FINGERUP, finger, x, y); }

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.windowID = WindowId;
    event.window.event = what;
    return event;
}

// There is no default label, so compilers that check enum switches can warn when a phase is added.
// The question mark is reached only by a value outside those listed.
const char* PhaseName(engine::FingerPhase phase) {
    switch (phase) {
        case engine::FingerPhase::Began: return "Began";
        case engine::FingerPhase::Moved: return "Moved";
        case engine::FingerPhase::Stationary: return "Stationary";
        case engine::FingerPhase::Ended: return "Ended";
        case engine::FingerPhase::Canceled: return "Canceled";
    }
    return "?";
}

// "id phase x,y" per touch in list order, "; " between them; positions rounded to whole game pixels.
std::string Describe(const engine::TouchState& touches) {
    // Ids are printed in list order rather than sorted, so the expected strings also pin down the
    // order of the touches.
    std::string text;
    for (int i = 0; i < touches.touchCount(); ++i) {
        const engine::Finger& finger = touches.GetTouch(i);
        if (!text.empty()) text += "; ";
        text += std::to_string(finger.fingerId) + " " + PhaseName(finger.phase) + " " +
                std::to_string(std::lround(finger.position.x)) + "," + std::to_string(std::lround(finger.position.y));
    }
    return text;
}

// The events are handled in order after BeginFrame, and the text is compared once all of them are
// in. An empty event list is a frame in which only BeginFrame acts.
struct Frame {
    std::vector<SDL_Event> events;
    std::string touches;  // what the game sees in this frame
};

struct InputCase {
    std::string label;
    std::vector<Frame> frames;
};
void PrintTo(const InputCase& c, std::ostream* out) { *out << c.label; }

class SdlTouchInputTest : public ::testing::TestWithParam<InputCase> {};

// A 540 x 960 point window over the game's 1080 x 1920: one point is two game pixels, and y turns over.
TEST_P(SdlTouchInputTest, FramesShowTheExpectedTouches) {
    engine::SdlTouchInput input;
    // For example, the point (270, 810) becomes x = 270 * 2 = 540 and y = (960 - 810) * 2 = 300.
    input.SetScreen({540, 960}, {1080, 1920});
    input.SetWindowId(WindowId);
    // The input and the list live through all frames of a case, so each expected text depends on
    // the frames before it.
    engine::TouchState touches;
    int number = 0;
    for (const Frame& frame : GetParam().frames) {
        // Has to run before the frame's events: it ages the phases, turning a held touch
        // Stationary, dropping an ended one and bringing out what the last frame held back.
        input.BeginFrame(touches);
        for (const SDL_Event& event : frame.events) input.Handle(event, touches);
        EXPECT_EQ(Describe(touches), frame.touches) << "frame " << number;
        ++number;
    }
}

// A touch shows one phase per frame, so a press and release that arrive together are spread over
// two frames, and a double click takes four. A cancel in the press frame waits in the same way. A
// lifted finger keeps its id until its Ended frame is over: a finger landing in that frame appears
// one frame later and can then take id 0. New touches join the end of the list, so id 0 may stand
// after id 1. A move to the same spot counts as Stationary.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SdlTouchInputTest,
    ::testing::Values(
        InputCase{"MousePressMoveHoldRelease",
                  {{{MouseDown(270, 810)}, "0 Began 540,300"},
                   {{MouseMove(135, 240)}, "0 Moved 270,1440"},
                   {{}, "0 Stationary 270,1440"},
                   {{MouseMove(135, 240)}, "0 Stationary 270,1440"},
                   {{MouseMove(0, 960)}, "0 Moved 0,0"},
                   {{MouseUp(540, 0)}, "0 Ended 1080,1920"},
                   {{}, ""},
                   {{MouseMove(100, 100)}, ""}}},
        InputCase{"ClickInOneFrameIsAPressThenARelease",
                  {{{MouseDown(270, 810), MouseUp(270, 810)}, "0 Began 540,300"},
                   {{}, "0 Ended 540,300"},
                   {{}, ""}}},
        InputCase{"DoubleClickInOneFrameIsTwoPresses",
                  {{{MouseDown(10, 10), MouseUp(10, 10), MouseDown(20, 20), MouseUp(20, 20)}, "0 Began 20,1900"},
                   {{}, "0 Ended 20,1900"},
                   {{}, "0 Began 40,1880"},
                   {{}, "0 Ended 40,1880"},
                   {{}, ""}}},
        InputCase{"OnlyTheLeftButtonOfThisWindowPresses",
                  {{{MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_RIGHT), OfWindow(MouseDown(270, 480), 99)},
                    ""},
                   {{MouseDown(270, 480), MouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_BUTTON_RIGHT)},
                    "0 Began 540,960"},
                   {{}, "0 Stationary 540,960"}}},
        InputCase{"FingersTakeTheSmallestFreeId",
                  {{{FingerDown(41, 0.5f, 0.5f)}, "0 Began 540,960"},
                   {{FingerDown(42, 0.25f, 0.75f)}, "0 Stationary 540,960; 1 Began 270,480"},
                   {{FingerMove(42, 0.25f, 0.5f)}, "0 Stationary 540,960; 1 Moved 270,960"},
                   {{FingerUp(41, 0.5f, 0.5f)}, "0 Ended 540,960; 1 Stationary 270,960"},
                   {{FingerDown(43, 0.75f, 0.25f)}, "1 Stationary 270,960; 0 Began 810,1440"},
                   {{FingerUp(42, 0.25f, 0.5f), FingerUp(43, 0.75f, 0.25f)}, "1 Ended 270,960; 0 Ended 810,1440"},
                   {{}, ""}}},
        InputCase{"AFingerDownWhereAnotherJustLiftedWaitsAFrame",
                  {{{FingerDown(1, 0.5f, 0.5f)}, "0 Began 540,960"},
                   {{FingerUp(1, 0.5f, 0.5f), FingerDown(2, 0.0f, 1.0f)}, "0 Ended 540,960"},
                   {{}, "0 Began 0,0"},
                   {{}, "0 Stationary 0,0"}}},
        InputCase{"TheMouseIsIgnoredWhileAFingerIsDown",
                  {{{FingerDown(5, 0.5f, 0.5f)}, "0 Began 540,960"},
                   {{MouseDown(0, 0), MouseMove(10, 10)}, "0 Stationary 540,960"},
                   {{MouseUp(10, 10)}, "0 Stationary 540,960"},
                   {{FingerUp(5, 0.5f, 0.5f)}, "0 Ended 540,960"}}},
        InputCase{"AFingerWhileTheMouseIsDownTakesTheNextId",
                  {{{MouseDown(270, 480)}, "0 Began 540,960"},
                   {{FingerDown(5, 0.0f, 0.0f)}, "0 Stationary 540,960; 1 Began 0,1920"},
                   {{MouseUp(270, 480), FingerUp(5, 0.0f, 0.0f)}, "0 Ended 540,960; 1 Ended 0,1920"}}},
        InputCase{"SdlsCopiesBetweenMouseAndFingersAreIgnored",
                  {{{CopiedFromFinger(MouseDown(270, 480)), Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
                    ""},
                   {{FingerDown(8, 0.5f, 0.5f), CopiedFromFinger(MouseUp(270, 480))}, "0 Began 540,960"},
                   {{CopiedFromFinger(MouseMove(0, 0))}, "0 Stationary 540,960"}}},
        InputCase{"LosingFocusCancelsEveryLiveTouch",
                  {{{MouseDown(270, 480)}, "0 Began 540,960"},
                   {{FingerDown(5, 0.0f, 0.0f)}, "0 Stationary 540,960; 1 Began 0,1920"},
                   {{WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, "0 Canceled 540,960; 1 Canceled 0,1920"},
                   {{MouseUp(270, 480), FingerUp(5, 0.0f, 0.0f)}, ""},
                   {{FingerDown(6, 0.5f, 0.5f)}, "0 Began 540,960"}}},
        InputCase{"ACancelInThePressFrameStillShowsThePress",
                  {{{MouseDown(270, 480), WindowEvent(SDL_WINDOWEVENT_MINIMIZED)}, "0 Began 540,960"},
                   {{}, "0 Canceled 540,960"},
                   {{}, ""}}}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return info.param.label; });

// Uses the conversions directly, without events. Both axes scale by 3.2 here, and y is flipped
// because the game counts it from the bottom.
TEST(SdlTouchInputScreen, MapsOverTheWindowAndTheGameScreenGiven) {
    engine::SdlTouchInput input;
    // A landscape window of 1200 x 600 points over a 3840 x 1920 game screen.
    input.SetScreen({1200, 600}, {3840, 1920});
    EXPECT_EQ(input.FromWindowPoint({0, 0}), glm::vec2(0, 1920));
    // x is 600 * 3.2 = 1920, and y is (600 - 450) * 3.2 = 480.
    EXPECT_EQ(input.FromWindowPoint({600, 450}), glm::vec2(1920, 480));
    // Fractions need only the game size: 0.25 * 3840 = 960, and (1 - 0.25) * 1920 = 1440.
    EXPECT_EQ(input.FromFinger({0.25f, 0.25f}), glm::vec2(960, 1440));
    // A minimised window's zero size keeps the last real one.
    input.SetScreen({0, 0}, {0, 0});
    EXPECT_EQ(input.FromWindowPoint({600, 450}), glm::vec2(1920, 480));
}

}  // namespace
