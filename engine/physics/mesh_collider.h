// A collider shaped by a shared triangle mesh: the exact triangles when static, their convex hull on a body.
#pragma once

#include "engine/core/mesh.h"
#include "engine/physics/collider.h"

#include <memory>

namespace engine {

class MeshCollider final : public Collider {
public:
    std::shared_ptr<const Mesh> sharedMesh;

protected:
    ShapeKey shapeKey() const override { return {glm::vec3(0), glm::vec3(0), sharedMesh.get()}; }
    bool BuildShape(ShapeBuild& out, glm::vec3 scale, bool onBody) const override;
};

}  // namespace engine
