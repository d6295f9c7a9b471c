// Random points inside rectangles (spawn areas, scattered UI coins).
#pragma once

#include "engine/core/random.h"
#include "engine/core/rect.h"

#include <glm/vec2.hpp>

namespace VelkTools::Extentions {

class RectExtensions {
public:
    // x uniform in [xMin, xMax], drawn first, then y uniform in [yMin, yMax]; both bounds reachable.
    // `random` is the engine's generator (usually `world().random()`), so a seeded run repeats its points.
    static glm::vec2 GetRandomPointInRect(const engine::Rect& rect, engine::Random& random);
};

}  // namespace VelkTools::Extentions
