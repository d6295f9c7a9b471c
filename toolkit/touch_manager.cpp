/*
 * Turns the first finger's state into one lasting touch record and raises the events that match
 * its phase. Update polls first and then switches on the phase that poll stored, so subscribers
 * get the record as just refreshed. A move is measured against the positions an earlier poll left
 * in the record.
 */
#include "toolkit/touch_manager.h"

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace VelkTools {

void TouchManager::Update() {
    if (!isActive) return;
    Poll();
    switch (_touch.Phase) {
        case TouchPhase::Started:
            if (onTouchBegan.HasSubscribers()) onTouchBegan.Raise(_touch);
            if (OnTouch.HasSubscribers()) OnTouch.Raise();
            break;
        case TouchPhase::Moved:
            if (onTouchMoved.HasSubscribers()) onTouchMoved.Raise(_touch);
            break;
        case TouchPhase::Ended:
            if (onTouchEnded.HasSubscribers()) onTouchEnded.Raise(_touch);
            break;
        case TouchPhase::NotActive: break;
    }
}

void TouchManager::Poll() {
    const engine::TouchState& touches = world().touches();
    if (touches.touchCount() == 0) {
        _touch.Phase = TouchPhase::NotActive;
        return;
    }
    const engine::Finger& finger = touches.GetTouch(0);
    const glm::vec2 screen = finger.position;
    // Without a camera the previous world point stands, so a move then has a world delta of zero.
    glm::vec2 worldPoint = _touch.WorldPosition;
    if (const engine::Camera* camera = world().mainCamera()) {
        const glm::vec3 converted = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        worldPoint = {converted.x, converted.y};
    } else {
        // Scene data error: the manager needs a main camera while a touch is present.
        if (!reportedMissingCamera) engine::Log::Error(name() + ": no main camera for the touch's world position");
        reportedMissingCamera = true;
    }
    switch (finger.phase) {
        case engine::FingerPhase::Began:
            _touch.Phase = TouchPhase::Started;
            _touch.FirstWorldPosition = worldPoint;
            _touch.WorldPosition = worldPoint;
            _touch.FirstScreenPosition = screen;
            _touch.ScreenPosition = screen;
            break;
        case engine::FingerPhase::Moved:
        // A resting finger counts as moved, so onTouchMoved is also raised while it is held still.
        case engine::FingerPhase::Stationary:
            _touch.Phase = TouchPhase::Moved;
            // Deltas must be taken before the positions are overwritten: x going from 100 to 130
            // gives 30, but 0 if the order were swapped.
            _touch.DeltaScreenPosition = screen - _touch.ScreenPosition;
            _touch.DeltaWorldPosition = worldPoint - _touch.WorldPosition;
            _touch.ScreenPosition = screen;
            _touch.WorldPosition = worldPoint;
            break;
        case engine::FingerPhase::Ended:
        // Only the phase changes here; the positions and deltas stay as last written.
        case engine::FingerPhase::Canceled: _touch.Phase = TouchPhase::Ended; break;
    }
}

}  // namespace VelkTools
