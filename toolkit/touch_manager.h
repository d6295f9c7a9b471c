// The game's one source of touch input: the platform's first touch, raised as began, moved and ended.
#pragma once

#include "engine/core/event.h"
#include "toolkit/scene_singleton.h"
#include "toolkit/touch_input.h"

namespace VelkTools {

class TouchManager : public SceneSingleton<TouchManager, DuplicateRemoval::Component> {
public:
    // While false the manager neither polls nor raises anything (a pressed UI button sets it).
    bool isActive = true;
    TouchEvent onTouchBegan;
    TouchEvent onTouchMoved;
    TouchEvent onTouchEnded;
    engine::Event<> OnTouch;  // after onTouchBegan

    const TouchInput& touch() const { return _touch; }

protected:
    void Update() override;

private:
    void Poll();

    // Never cleared: fields a poll does not write keep their values, also from earlier touches.
    TouchInput _touch;
    bool reportedMissingCamera = false;
};

}  // namespace VelkTools
