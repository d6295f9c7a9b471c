// A box-shaped collider: size and center in the scene object's own space, scaled with it.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    glm::vec3 size{1, 1, 1};
    glm::vec3 center{0, 0, 0};

protected:
    ShapeKey shapeKey() const override { return {size, center, nullptr}; }
    bool BuildShape(ShapeBuild& out, glm::vec3 scale, bool onBody) const override;
};

}  // namespace engine
