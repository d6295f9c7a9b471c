// Shows a simple solid shape (box, sphere, cylinder, capsule) of one colour at its scene object's
// transform; the scene content is made of these. Listed in the world's render list while enabled.
#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class Shape { Box, Sphere, Cylinder, Capsule };

class ShapeRenderer final : public Component {
public:
    Shape shape = Shape::Box;
    // Full extents in the object's local space, centred on `center`: a box's edges; a sphere's,
    // cylinder's or capsule's width (x), height (y) and depth (z). A capsule is round: its radius is half
    // the width, and it is never shorter than its width.
    glm::vec3 size{1, 1, 1};
    glm::vec3 center{0, 0, 0};
    // Red, green, blue, alpha in 0..1.
    glm::vec4 color{1, 1, 1, 1};
    // Off for what only receives shadows (the ground): it costs the shadow map's whole area and darkens nothing.
    bool castsShadow = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
