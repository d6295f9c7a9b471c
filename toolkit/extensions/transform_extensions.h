// View-cone test: whether a transform's forward axis points at a position within an angle.
#pragma once

#include "engine/core/transform.h"

#include <glm/vec3.hpp>

namespace VelkTools::Extentions {

class TransformExtensions {
public:
    // True when the angle between the forward axis and the direction to `position` is strictly below
    // `maxAngleForLooking` degrees. A position on the transform itself is at angle 0.
    static bool IsTransformLookingAt(const engine::Transform& transform, glm::vec3 position, float maxAngleForLooking);
};

}  // namespace VelkTools::Extentions
