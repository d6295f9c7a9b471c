/*
 * Measures the angle between a transform's forward axis and the line to a position with the dot
 * product, then compares it with the caller's limit.
 */
#include "toolkit/extensions/transform_extensions.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace VelkTools::Extentions {

namespace {

// Degrees between two directions; 0 when either is (nearly) of zero length.
float AngleBetween(glm::vec3 from, glm::vec3 to) {
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1 for parallel vectors, where acos would return NaN
    // and the comparison would fail.
    const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 57.29578f;
}

}  // namespace

bool TransformExtensions::IsTransformLookingAt(const engine::Transform& transform, glm::vec3 position,
                                               float maxAngleForLooking) {
    return AngleBetween(transform.forward(), position - transform.position()) < maxAngleForLooking;
}

}  // namespace VelkTools::Extentions
