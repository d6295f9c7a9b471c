/*
 * Keeps the current touches packed in the first `count` slots of a fixed array. BeginFrame has to
 * run before a frame's inputs, since it drops finished touches and resets the phase of the rest.
 * Press, Move and Release then find a touch by id and set its new phase.
 */
#include "engine/core/touch_state.h"

namespace engine {

void TouchState::BeginFrame() {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        Finger finger = fingers[static_cast<std::size_t>(i)];
        // Compacts in place: `kept` never passes `i`, so no unread slot is overwritten. Ended,
        // Moved, Began becomes two Stationary touches in slots 0 and 1.
        if (finger.phase == FingerPhase::Ended || finger.phase == FingerPhase::Canceled) continue;
        finger.phase = FingerPhase::Stationary;
        fingers[static_cast<std::size_t>(kept++)] = finger;
    }
    count = kept;
}

void TouchState::Press(int fingerId, glm::vec2 position) {
    // An id still listed reuses its slot, which keeps ids unique.
    if (Finger* existing = Find(fingerId)) {
        existing->phase = FingerPhase::Began;
        existing->position = position;
        return;
    }
    if (count == MaxTouches) return;  // the platform reports at most this many touches
    fingers[static_cast<std::size_t>(count++)] = Finger{fingerId, FingerPhase::Began, position};
}

void TouchState::Move(int fingerId, glm::vec2 position) {
    Finger* finger = Find(fingerId);
    if (!finger) return;
    // A touch that lands and moves within one frame stays Began, so the reader doesn't miss its
    // start.
    if (finger->phase != FingerPhase::Began && position != finger->position) finger->phase = FingerPhase::Moved;
    finger->position = position;
}

void TouchState::Release(int fingerId, bool cancelled) {
    if (Finger* finger = Find(fingerId)) finger->phase = cancelled ? FingerPhase::Canceled : FingerPhase::Ended;
}

bool TouchState::IsDown(int fingerId) const {
    const Finger* finger = Find(fingerId);
    return finger && finger->phase != FingerPhase::Ended && finger->phase != FingerPhase::Canceled;
}

Finger* TouchState::Find(int fingerId) {
    for (int i = 0; i < count; ++i) {
        if (fingers[static_cast<std::size_t>(i)].fingerId == fingerId) return &fingers[static_cast<std::size_t>(i)];
    }
    return nullptr;
}

const Finger* TouchState::Find(int fingerId) const { return const_cast<TouchState*>(this)->Find(fingerId); }

}  // namespace engine
