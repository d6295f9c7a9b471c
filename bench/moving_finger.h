// Feeds the platform touch list the way the script player does: one finger that goes down, then moves every frame.
#pragma once

#include "engine/core/touch_state.h"

#include <glm/vec2.hpp>

namespace coaster_bench {

class MovingFinger {
public:
    static constexpr int FingerId = 0;

    // Call at the start of every frame, before World::Frame.
    void Feed(engine::TouchState& touches) {
        touches.BeginFrame();
        if (!touches.IsDown(FingerId)) {
            touches.Press(FingerId, position);
            return;
        }
        // Sweeps up and down the middle of a portrait screen, so every frame is a real move.
        if (position.y >= 1700 || position.y <= 200) step = -step;
        position.y += step;
        touches.Move(FingerId, position);
    }

private:
    glm::vec2 position{540, 960};
    float step = 12;
};

}  // namespace coaster_bench
