#include "scenes/screens/touch_release_guard.h"

#include "toolkit/touch_manager.h"

namespace scenes {

void TouchReleaseGuard::OnPointerDown(const engine::PointerEventData&) { isPressed = true; }

void TouchReleaseGuard::OnPointerUp(const engine::PointerEventData&) { isPressed = false; }

void TouchReleaseGuard::OnDisable() {
    if (!isPressed) return;
    isPressed = false;
    // The release will never reach this widget's disabler now.
    if (VelkTools::TouchManager::Instance) VelkTools::TouchManager::Instance->isActive = true;
}

}  // namespace scenes
