#include "engine/physics/box_collider.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_records.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

bool BoxCollider::BuildShape(ShapeBuild& out, glm::vec3 scale, bool) const {
    // A flat box (a floor of no thickness) still collides: every half extent keeps a sliver.
    constexpr float Sliver = 1e-4f;
    const glm::vec3 half = glm::max(glm::abs(size) * scale * 0.5f, glm::vec3(Sliver));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // The library keeps its margin inside the box; a small box gets a small margin so it keeps its size.
    box->setMargin(std::min(box->getMargin(), 0.2f * std::min({half.x, half.y, half.z})));
    out.shape = std::move(box);
    return true;
}

}  // namespace engine
