// Euler angles in degrees for the left-handed world: z first, then x, then y (q = qy * qx * qz).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::quat Euler(float x, float y, float z);
inline glm::quat Euler(glm::vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
// Angles in [0, 360) whose Euler gives back the same rotation.
glm::vec3 ToEuler(glm::quat q);

}  // namespace engine
