// The touch record raised with every touch event: where the touch began, where it is, how it moved.
#pragma once

#include "engine/core/event.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace VelkTools {

struct TouchInput {
    enum class TouchPhase : std::int32_t { Started = 0, Moved = 1, Ended = 2, NotActive = 3 };

    glm::vec2 FirstWorldPosition{0, 0};
    glm::vec2 WorldPosition{0, 0};
    glm::vec2 FirstScreenPosition{0, 0};
    glm::vec2 ScreenPosition{0, 0};
    glm::vec2 DeltaScreenPosition{0, 0};
    glm::vec2 DeltaWorldPosition{0, 0};
    TouchPhase Phase = TouchPhase::Started;
};

using TouchPhase = TouchInput::TouchPhase;

// Subscribers take the record by value: each gets its own copy.
using TouchEvent = engine::Event<TouchInput>;

}  // namespace VelkTools
