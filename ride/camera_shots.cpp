/*
 * Stateless helpers that callers chain: LookAt yields an aim, BackOffToFit turns an aim into a
 * distance, and Approach yields the blend for easing there.
 */
#include "ride/camera_shots.h"

#include "engine/core/math.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace camera_shots {

glm::quat LookAt(glm::vec3 from, glm::vec3 to, glm::quat fallback) {
    const glm::vec3 way = to - from;
    const float length = glm::length(way);
    if (length < 1e-4f) return fallback;
    const glm::vec3 direction = way / length;
    const float degrees = 180.0f / 3.14159265f;
    // Positive x pitches the view down; yaw 0 faces +z.
    return engine::Euler(-std::asin(glm::clamp(direction.y, -1.0f, 1.0f)) * degrees,
                         std::atan2(direction.x, direction.z) * degrees, 0);
}

float BackOffToFit(glm::vec3 position, glm::quat rotation, std::span<const glm::vec3> points, float radius,
                   float halfHeight, float aspect) {
    const glm::quat toCamera = glm::inverse(rotation);
    const float halfWidth = halfHeight * aspect;
    // A sphere touching the side of the view stands this much further off than its centre's sideways distance.
    const float sideMargin = radius * std::sqrt(1 + halfWidth * halfWidth) / halfWidth;
    const float upMargin = radius * std::sqrt(1 + halfHeight * halfHeight) / halfHeight;
    float back = 0;
    for (const glm::vec3& point : points) {
        const glm::vec3 local = toCamera * (point - position);
        // Backing off by b adds b to local.z, so b must cover the shortfall on the tightest side.
        // With halfWidth 1, radius 1 and local (3, 0, 2), that is 3 + 1.41 - 2 = 2.41.
        back = std::max(back, std::abs(local.x) / halfWidth + sideMargin - local.z);
        back = std::max(back, std::abs(local.y) / halfHeight + upMargin - local.z);
    }
    return back;
}

// The remaining gap decays as exp(-rate * seconds), so two half-length frames leave what one full
// frame leaves; 0 seconds moves nothing.
float Approach(float rate, float seconds) { return 1 - std::exp(-rate * seconds); }

}  // namespace camera_shots
