// Marks a component that wants the UI's pointer pressed and released notifications.
#pragma once

namespace engine {

// Derive a component from PointerHandler as well as from Component to have its OnPointerDown and
// OnPointerUp called. A press goes to the nearest object, from the widget under the pointer up to the
// root, that carries an active Button or an active PointerHandler; every active component of that
// object is told. Without the mark a press on a child widget would not find its way up to it.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

protected:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = default;
    PointerHandler& operator=(const PointerHandler&) = default;
};

}  // namespace engine
