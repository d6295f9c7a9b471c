// A plain triangle mesh shared by colliders and the renderer: vertex positions and three indices per triangle.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct Mesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, into vertices

    std::size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace engine
