// Turns the first touch into pressed, released and clicked notifications for the UI widgets under it.
#pragma once

namespace engine {

class TouchState;

class PointerDispatcher {
public:
    // Once a frame, before any per-frame hook.
    void Dispatch(const TouchState& touches);
};

}  // namespace engine
