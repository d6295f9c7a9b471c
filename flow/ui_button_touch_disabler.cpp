/*
 * A press clears and a release sets isActive on the scene's TouchManager, which is looked up again
 * at each event.
 */
#include "flow/ui_button_touch_disabler.h"

#include "toolkit/touch_manager.h"

namespace {
constexpr const char* NoTouches = "UIButtonTouchDisabler finds no TouchManager in the scene";
}  // namespace

void UIButtonTouchDisabler::OnPointerDown(const engine::PointerEventData&) {
    if (missing.Check(*this, VelkTools::TouchManager::Instance, NoTouches)) {
        VelkTools::TouchManager::Instance->isActive = false;
    }
}

void UIButtonTouchDisabler::OnPointerUp(const engine::PointerEventData&) {
    if (missing.Check(*this, VelkTools::TouchManager::Instance, NoTouches)) {
        // Sets the flag outright; the value it had before the press is not remembered.
        VelkTools::TouchManager::Instance->isActive = true;
    }
}
