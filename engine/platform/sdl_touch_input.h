// Real touch input: turns SDL's finger and mouse events into the touch list the game reads, in game pixels.
#pragma once

#include "engine/core/touch_state.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <vector>

union SDL_Event;

namespace engine {

// Rules:
//  - Fingers (SDL_FINGERDOWN / MOTION / UP) are touches. A finger that comes down gets the smallest touch id no
//    other finger (or the mouse) holds, so the first finger is touch 0; it keeps its id until it lifts.
//  - The mouse's left button is touch 0 while no finger is down; mouse events that are SDL's copies of finger
//    events (which == SDL_TOUCH_MOUSEID), and finger events copied from the mouse, are ignored.
//  - Motion while pressed moves the touch (TouchState makes it Moved, or Stationary when it stays put).
//  - Every touch is seen for at least one frame in each phase: a release in the frame of its press (a fast
//    click) is played at the next BeginFrame, and so is anything after it for the same touch id.
//  - Losing the window's focus, the window being hidden or minimised, or the app going to the background
//    cancels the live touches (they end as Canceled, never as a release a button would click on).
// Positions: SDL's mouse coordinates are window points from the top-left, fingers are 0..1 over the window;
// both become game pixels from the bottom-left, y up, over the game's screen.
// Needs no SDL initialisation: it only reads the event structs it is given.
class SdlTouchInput {
public:
    SdlTouchInput();

    // The window's size in points and the game's screen in game pixels.
    void SetScreen(glm::vec2 windowPoints, glm::vec2 gameScreen);
    // Mouse and window events of other windows are ignored; 0 (the default) takes every window's.
    void SetWindowId(std::uint32_t id) { windowId = id; }

    // Starts a frame: the touch list moves on, then what was held back from the last frame is played.
    void BeginFrame(TouchState& touches);
    // One event of this frame; events this input has nothing to do with are ignored.
    void Handle(const SDL_Event& event, TouchState& touches);

    glm::vec2 FromWindowPoint(glm::vec2 point) const;
    glm::vec2 FromFinger(glm::vec2 normalised) const;

private:
    enum class Kind { Press, Move, Release, Cancel };
    struct Action {
        Kind kind;
        int touchId;
        glm::vec2 position;
    };
    struct FingerSlot {
        std::int64_t device = 0;
        std::int64_t finger = 0;
        int touchId = -1;  // -1: free
    };

    void FingerDown(std::int64_t device, std::int64_t finger, glm::vec2 position, TouchState& touches);
    FingerSlot* FindFinger(std::int64_t device, std::int64_t finger);
    bool Held(int touchId) const;
    void CancelAll(TouchState& touches);
    // Plays the action now, or holds it back when this frame already shows a change of its touch that the
    // action would hide; once one is held back, later ones of the same touch follow it.
    void Apply(const Action& action, TouchState& touches);
    static bool Listed(const TouchState& touches, int touchId, FingerPhase* phase);
    bool OtherWindow(std::uint32_t id) const { return windowId != 0 && id != windowId; }

    glm::vec2 points{540, 960};
    glm::vec2 screen{1080, 1920};
    std::uint32_t windowId = 0;
    std::array<FingerSlot, TouchState::MaxTouches> fingers{};
    bool mouseDown = false;
    std::vector<Action> heldBack;  // in event order, for the next frame
    std::vector<Action> replaying;
};

}  // namespace engine
