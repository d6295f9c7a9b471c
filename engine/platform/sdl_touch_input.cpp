/*
 * Turns SDL's finger, mouse and window events into presses, moves and releases on a TouchState. A
 * frame starts with BeginFrame, which replays what the frame before held back, and then Handle
 * takes the new events. Both end in Apply, which passes an action on or holds it for the next
 * frame, so that a quick tap shows its press and its end in different frames. Finger slots tie
 * SDL's device and finger numbers to small touch ids, and the mouse shares that id range.
 */
#include "engine/platform/sdl_touch_input.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

namespace {

// Also the first id a finger would get. A mouse press is refused while a finger is down, and a
// finger that lands while the mouse is down gets 1, so the id has one owner at a time.
constexpr int MouseTouchId = 0;
// Room for a burst of events held back in one frame; more only costs an allocation.
constexpr std::size_t HeldBackRoom = 32;

}  // namespace

SdlTouchInput::SdlTouchInput() {
    // BeginFrame swaps the two lists, so both need the room.
    heldBack.reserve(HeldBackRoom);
    replaying.reserve(HeldBackRoom);
}

void SdlTouchInput::SetScreen(glm::vec2 windowPoints, glm::vec2 gameScreen) {
    // A minimised window reports no size; the last real one keeps positions finite.
    if (windowPoints.x > 0 && windowPoints.y > 0) points = windowPoints;
    if (gameScreen.x > 0 && gameScreen.y > 0) screen = gameScreen;
}

// Window y runs down from the top, the game's y up from the bottom. With a window of 400x800
// points and a screen of 800x1600, point (100, 200) becomes (200, 1200).
glm::vec2 SdlTouchInput::FromWindowPoint(glm::vec2 point) const {
    return {point.x * screen.x / points.x, screen.y - point.y * screen.y / points.y};
}

// SDL gives finger positions as fractions of the window, from the top left: (0.25, 0.25) on an
// 800x1600 screen becomes (200, 1200).
glm::vec2 SdlTouchInput::FromFinger(glm::vec2 normalised) const {
    return {normalised.x * screen.x, (1.0f - normalised.y) * screen.y};
}

void SdlTouchInput::BeginFrame(TouchState& touches) {
    touches.BeginFrame();
    // Apply may hold an action back again while the loop runs, so the loop must walk a list that
    // Apply does not append to.
    replaying.swap(heldBack);
    heldBack.clear();
    for (const Action& action : replaying) Apply(action, touches);
    replaying.clear();
}

void SdlTouchInput::Handle(const SDL_Event& event, TouchState& touches) {
    switch (event.type) {
        case SDL_FINGERDOWN:
            // SDL can also report the mouse as a finger. The mouse cases below handle it already,
            // and a click would otherwise count as two touches.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            FingerDown(event.tfinger.touchId, event.tfinger.fingerId, FromFinger({event.tfinger.x, event.tfinger.y}),
                       touches);
            return;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            FingerSlot* slot = FindFinger(event.tfinger.touchId, event.tfinger.fingerId);
            // The finger was turned away at its down event or cancelled since; the rest of its
            // events are dropped until it comes down again.
            if (!slot) return;
            // A release carries no position, so the place where the finger lifted goes ahead as a
            // move.
            Apply({Kind::Move, slot->touchId, FromFinger({event.tfinger.x, event.tfinger.y})}, touches);
            if (event.type == SDL_FINGERUP) {
                Apply({Kind::Release, slot->touchId, {}}, touches);
                // The id is free at once, even if its release is held back. A new finger may take
                // it in this same frame; Apply then keeps that press behind the release.
                slot->touchId = -1;
            }
            return;
        }
        case SDL_MOUSEBUTTONDOWN: {
            const SDL_MouseButtonEvent& button = event.button;
            // A mouse event that SDL made from a touch has already come as a finger event.
            if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
            if (OtherWindow(button.windowID) || mouseDown) return;
            const bool fingerDown =
                std::any_of(fingers.begin(), fingers.end(), [](const FingerSlot& slot) { return slot.touchId >= 0; });
            // mouseDown stays false, so the moves and the release of this refused press are
            // ignored too.
            if (fingerDown) return;
            mouseDown = true;
            Apply({Kind::Press, MouseTouchId, FromWindowPoint({button.x, button.y})}, touches);
            return;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& motion = event.motion;
            if (motion.which == SDL_TOUCH_MOUSEID || !mouseDown || OtherWindow(motion.windowID)) return;
            Apply({Kind::Move, MouseTouchId, FromWindowPoint({motion.x, motion.y})}, touches);
            return;
        }
        case SDL_MOUSEBUTTONUP: {
            // Taken from any window: SDL keeps the mouse captured while a button is held, and a lost release
            // would leave the touch down for good.
            const SDL_MouseButtonEvent& button = event.button;
            if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT || !mouseDown) return;
            mouseDown = false;
            // Another window's coordinates are relative to that window, so the touch then ends at
            // its last known position.
            if (!OtherWindow(button.windowID)) {
                Apply({Kind::Move, MouseTouchId, FromWindowPoint({button.x, button.y})}, touches);
            }
            Apply({Kind::Release, MouseTouchId, {}}, touches);
            return;
        }
        case SDL_WINDOWEVENT:
            if (OtherWindow(event.window.windowID)) return;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_HIDDEN ||
                event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                // Late motion and up events for the cancelled touches then find no slot and no
                // held mouse button, and do nothing.
                CancelAll(touches);
            }
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            CancelAll(touches);
            return;
        default:
            return;
    }
}

void SdlTouchInput::FingerDown(std::int64_t device, std::int64_t finger, glm::vec2 position, TouchState& touches) {
    if (const FingerSlot* known = FindFinger(device, finger)) {
        // A second down without an up in between: the touch carries on where the finger is now.
        Apply({Kind::Move, known->touchId, position}, touches);
        return;
    }
    // Takes the lowest free id: with 0 and 1 down, lifting 0 gives the next finger 0 again.
    for (int touchId = 0; touchId < TouchState::MaxTouches; ++touchId) {
        if (Held(touchId)) continue;
        const auto slot =
            std::find_if(fingers.begin(), fingers.end(), [](const FingerSlot& each) { return each.touchId < 0; });
        if (slot == fingers.end()) return;
        *slot = FingerSlot{device, finger, touchId};
        Apply({Kind::Press, touchId, position}, touches);
        return;
    }
    // Every touch id is taken: the platform reports no more touches than the list holds.
}

SdlTouchInput::FingerSlot* SdlTouchInput::FindFinger(std::int64_t device, std::int64_t finger) {
    for (FingerSlot& slot : fingers) {
        // A freed slot keeps its old device and finger numbers, so without the id check a lifted
        // finger would still be found.
        if (slot.touchId >= 0 && slot.device == device && slot.finger == finger) return &slot;
    }
    return nullptr;
}

bool SdlTouchInput::Held(int touchId) const {
    if (mouseDown && touchId == MouseTouchId) return true;
    return std::any_of(fingers.begin(), fingers.end(), [touchId](const FingerSlot& slot) { return slot.touchId == touchId; });
}

void SdlTouchInput::CancelAll(TouchState& touches) {
    for (FingerSlot& slot : fingers) {
        if (slot.touchId < 0) continue;
        // Goes through Apply like any other end, so a touch that began in this frame is cancelled
        // in the next.
        Apply({Kind::Cancel, slot.touchId, {}}, touches);
        slot.touchId = -1;
    }
    if (mouseDown) {
        Apply({Kind::Cancel, MouseTouchId, {}}, touches);
        mouseDown = false;
    }
}

// Writes `phase` only when the id is in the list; otherwise the caller's value stands.
bool SdlTouchInput::Listed(const TouchState& touches, int touchId, FingerPhase* phase) {
    for (int i = 0; i < touches.touchCount(); ++i) {
        const Finger& finger = touches.GetTouch(i);
        if (finger.fingerId != touchId) continue;
        *phase = finger.phase;
        return true;
    }
    return false;
}

// Two taps on one id within a single frame spread over four: the press goes through and the rest
// waits; the next frame takes the release, the third the second press, the fourth its release.
// Moves are never the first to be held, so a new touch can still move in the frame it began.
void SdlTouchInput::Apply(const Action& action, TouchState& touches) {
    // Once one action of an id waits, its later ones must wait behind it, or a release could
    // overtake its own press. Other ids are not delayed.
    const bool following =
        std::any_of(heldBack.begin(), heldBack.end(), [&](const Action& held) { return held.touchId == action.touchId; });
    FingerPhase phase = FingerPhase::Stationary;
    const bool listed = Listed(touches, action.touchId, &phase);
    bool hold = following;
    switch (action.kind) {
        case Kind::Press:
            // The list still shows this id (it ended this frame): a press now would hide that end.
            hold = hold || listed;
            if (!hold) touches.Press(action.touchId, action.position);
            break;
        case Kind::Move:
            if (!hold) touches.Move(action.touchId, action.position);
            break;
        case Kind::Release:
        case Kind::Cancel:
            // Ending a touch in the frame it began would hide the press.
            hold = hold || (listed && phase == FingerPhase::Began);
            if (!hold) touches.Release(action.touchId, action.kind == Kind::Cancel);
            break;
    }
    // Appending keeps the order of arrival, which the replay in BeginFrame relies on.
    if (hold) heldBack.push_back(action);
}

}  // namespace engine
