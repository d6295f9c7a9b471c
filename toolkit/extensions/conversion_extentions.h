// Vector conversions: screen to canvas positions, 2D rotation, a right axis, x-z projections and a distance test.
#pragma once

#include "engine/ui/canvas.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace VelkTools::Extentions {

class ConversionExtentions {
public:
    // A screen position in pixels as a position from the canvas's centre in canvas units:
    // (w (u - 0.5), (v - 0.5) h) with u, v the position over the screen size and w, h the canvas's size.
    // Only ScreenSpaceCamera canvases: any other render mode logs an error and gives (0, 0). A screen with
    // no extent along an axis puts the position at the centre on that axis.
    static glm::vec2 ScreenToCanvasPosition(glm::vec2 screenPosition, const engine::Canvas& canvas);

    // Counter-clockwise for positive angles.
    static glm::vec2 Rotate(glm::vec2 v, float degrees);

    // (b - refAxis) x (-refAxis).
    static glm::vec3 Right(glm::vec3 b, glm::vec3 refAxis);

    // (b.x, b.z).
    static glm::vec2 XZ(glm::vec3 b);
    // (b.x, yValue, b.y).
    static glm::vec3 X_Z(glm::vec2 b, float yValue);

    // True when origin and pointToCheck are strictly closer than distanceToCheck.
    static bool DistanceCheck(glm::vec3 origin, glm::vec3 pointToCheck, float distanceToCheck);
};

}  // namespace VelkTools::Extentions
