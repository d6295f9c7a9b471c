// The unit meshes the scene's shapes are drawn with: a box, sphere, cylinder and capsule of extent 1, with normals.
#pragma once

#include "engine/render/shape_renderer.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct ShapeVertex {
    glm::vec3 position;  // within -0.5..0.5 on every axis
    glm::vec3 normal;    // unit length, outwards
    // Capsules only: +1 on the upper half, -1 on the lower half (the vertex shader moves each half out by half
    // the straight part); 0 on every other shape.
    float hemisphere;
};

struct ShapeMesh {
    std::vector<ShapeVertex> vertices;
    // Three per triangle (a, b, c), wound so that cross(b - a, c - a) points out of the shape.
    std::vector<std::uint16_t> indices;

    std::size_t triangleCount() const { return indices.size() / 3; }
};

// Low-poly but smooth: a box with flat faces, a sphere of 16 x 12, a cylinder of 20 sides with flat caps and
// a capsule made of two 16 x 6 hemispheres joined by a band (of height 0 in the unit mesh).
// Coarse: half the divisions each way, for what is drawn small or only into the shadow map. Tiny: 6 x 4 and
// 6 sides, for what is a few pixels (or shadow texels) across, where no facet shows.
enum class MeshDetail { Full, Coarse, Tiny };
inline constexpr int MeshDetailCount = 3;
ShapeMesh BuildShapeMesh(Shape shape, MeshDetail detail = MeshDetail::Full);

inline constexpr int ShapeKindCount = 4;
inline constexpr int ShapeIndex(Shape shape) { return static_cast<int>(shape); }

}  // namespace engine
