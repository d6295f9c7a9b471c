/*
 * Turns a world-to-clip matrix into six planes and tests spheres, still or swept, against them.
 * The constructor prepares the planes once; both tests only read them and reject at the first
 * plane that has the shape wholly outside.
 */
#include "engine/render/frustum.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

Frustum::Frustum(const glm::mat4& worldToClip) {
    const auto row = [&](int i) { return glm::vec4(worldToClip[0][i], worldToClip[1][i], worldToClip[2][i], worldToClip[3][i]); };
    const glm::vec4 w = row(3);
    // Clip space holds -w <= x <= w, so w + x and w - x are both non-negative inside: two planes
    // per axis.
    for (int axis = 0; axis < 3; ++axis) {
        planes[static_cast<std::size_t>(2 * axis)] = w + row(axis);
        planes[static_cast<std::size_t>(2 * axis + 1)] = w - row(axis);
    }
    for (glm::vec4& plane : planes) {
        const float length = glm::length(glm::vec3(plane));
        // With unit normals the plane value is a distance, comparable with a radius.
        if (length > 0) plane /= length;
    }
}

bool Frustum::Overlaps(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : planes) {
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    }
    return true;
}

bool Frustum::OverlapsSweep(glm::vec3 from, glm::vec3 to, float radius) const {
    // The distance to a plane changes linearly along the sweep, so its ends are its extremes.
    for (const glm::vec4& plane : planes) {
        const glm::vec3 normal(plane);
        if (std::max(glm::dot(normal, from), glm::dot(normal, to)) + plane.w < -radius) return false;
    }
    return true;
}

}  // namespace engine
