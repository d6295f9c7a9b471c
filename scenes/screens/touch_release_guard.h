// Gives the game its touch input back when a pressed widget is hidden before the finger lifts.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace scenes {

// A widget's UIButtonTouchDisabler turns touch input off on the press and on again on the release, but a
// hidden widget is told nothing: a page hidden under a held finger (a script click or a direct start while
// an upgrade button is held) would leave the level deaf to touches. Put it beside the disabler.
class TouchReleaseGuard : public engine::Component, public engine::PointerHandler {
public:
    bool pressed() const { return isPressed; }

protected:
    void OnPointerDown(const engine::PointerEventData&) override;
    void OnPointerUp(const engine::PointerEventData&) override;
    void OnDisable() override;

private:
    bool isPressed = false;
};

}  // namespace scenes
