// A sphere-shaped collider: radius and center in the scene object's own space; the largest scale axis scales the radius.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    glm::vec3 center{0, 0, 0};

protected:
    ShapeKey shapeKey() const override { return {glm::vec3(radius, 0, 0), center, nullptr}; }
    bool BuildShape(ShapeBuild& out, glm::vec3 scale, bool onBody) const override;
};

}  // namespace engine
