// Shows a simple solid shape (box, sphere, cylinder, capsule) of one colour at its scene object's
// transform; the scene content is made of these (the renderer comes with the window run).
#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class Shape { Box, Sphere, Cylinder, Capsule };

class ShapeRenderer : public Component {
public:
    Shape shape = Shape::Box;
    // Full extents in the object's local space, centred on `center`: a box's edges; a sphere's,
    // cylinder's or capsule's width (x), height (y) and depth (z).
    glm::vec3 size{1, 1, 1};
    glm::vec3 center{0, 0, 0};
    // Red, green, blue, alpha in 0..1.
    glm::vec4 color{1, 1, 1, 1};
};

}  // namespace engine
