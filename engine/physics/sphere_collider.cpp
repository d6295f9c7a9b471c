/*
 * Builds a Bullet sphere from the radius times the largest scale: 0.5 at scale (1, 2, 3) gives
 * 1.5, at least 1e-4.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/physics/physics_records.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool SphereCollider::BuildShape(ShapeBuild& out, glm::vec3 scale, bool) const {
    constexpr float Smallest = 1e-4f;
    const float largest = std::max({scale.x, scale.y, scale.z});
    out.shape = std::make_unique<btSphereShape>(std::max(std::abs(radius) * largest, Smallest));
    return true;
}

}  // namespace engine
