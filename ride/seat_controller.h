// Keeps its object level in world space: after all movement of a frame its world rotation is reset.
#pragma once

#include "engine/core/component.h"

class SeatController : public engine::Component {
protected:
    void LateUpdate() override;
};
