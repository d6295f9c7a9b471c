// Keeps a press on a widget from also reaching the game's touch handling (the slingshot, the taps).
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/ui/pointer_handler.h"

class UIButtonTouchDisabler : public engine::Component, public engine::PointerHandler {
public:
    // Touch events off while the widget is pressed.
    void OnPointerDown(const engine::PointerEventData&) override;
    // And on again when it is released.
    void OnPointerUp(const engine::PointerEventData&) override;

private:
    engine::MissingReference missing;
};
