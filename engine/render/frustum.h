// The volume a camera (or the sun's shadow box) sees, as six planes, to skip shapes that cannot show.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace engine {

class Frustum {
public:
    // From a world-to-clip matrix (GL clip space: -w..w on every axis).
    explicit Frustum(const glm::mat4& worldToClip);

    // False only when the sphere lies wholly outside one of the planes (it may still be outside near a corner).
    bool Overlaps(glm::vec3 centre, float radius) const;
    // The same for the sphere swept from `from` to `to`: false only when both ends lie wholly outside one plane.
    bool OverlapsSweep(glm::vec3 from, glm::vec3 to, float radius) const;

private:
    std::array<glm::vec4, 6> planes;  // xyz inward unit normal, w distance: inside where dot(n, p) + w >= 0
};

}  // namespace engine
