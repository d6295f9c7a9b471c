/*
 * Stateless vector helpers that can be called in any order; the canvas conversion also reads the
 * screen size from the canvas's world and logs an error when it rejects a render mode.
 */
#include "toolkit/extensions/conversion_extentions.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

#include <cmath>

namespace VelkTools::Extentions {

glm::vec2 ConversionExtentions::ScreenToCanvasPosition(glm::vec2 screenPosition, const engine::Canvas& canvas) {
    if (canvas.renderMode != engine::RenderMode::ScreenSpaceCamera) {
        engine::Log::Error("RenderMode should be ScreenSpaceCamera. Other render modes not supported yet!");
        return {0, 0};
    }
    const glm::vec2 screen = canvas.world().screenSize();
    // A zero-sized screen (a minimised window) would divide by zero.
    const float u = screen.x > 0 ? screenPosition.x / screen.x : 0.5f;
    const float v = screen.y > 0 ? screenPosition.y / screen.y : 0.5f;
    const glm::vec2 size = canvas.rect().size();
    // Subtracting 0.5 moves the origin to the canvas's centre: on a 1000 x 500 screen with a 200 x
    // 100 canvas, (750, 125) gives u = 0.75 and v = 0.25, hence (50, -25).
    return {size.x * (u - 0.5f), (v - 0.5f) * size.y};
}

glm::vec2 ConversionExtentions::Rotate(glm::vec2 v, float degrees) {
    // The factor is pi / 180, since std::cos and std::sin take radians.
    const float r = degrees * 0.017453292f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

glm::vec3 ConversionExtentions::Right(glm::vec3 b, glm::vec3 refAxis) {
    // The product reduces to refAxis x b, so parallel vectors give zero and the length is not
    // normalised: b = (0, 0, 1) with refAxis = (0, 1, 0) gives (1, 0, 0).
    const glm::vec3 a = b - refAxis;
    const glm::vec3 c = -refAxis;
    return {a.y * c.z - a.z * c.y, a.z * c.x - a.x * c.z, a.x * c.y - a.y * c.x};
}

glm::vec2 ConversionExtentions::XZ(glm::vec3 b) { return {b.x, b.z}; }

glm::vec3 ConversionExtentions::X_Z(glm::vec2 b, float yValue) { return {b.x, yValue, b.y}; }

bool ConversionExtentions::DistanceCheck(glm::vec3 origin, glm::vec3 pointToCheck, float distanceToCheck) {
    const glm::vec3 d = origin - pointToCheck;
    return d.x * d.x + d.y * d.y + d.z * d.z < distanceToCheck * distanceToCheck;
}

}  // namespace VelkTools::Extentions
