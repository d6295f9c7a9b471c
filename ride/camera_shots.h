// The framing arithmetic of the camera rig's shots: looking at a point, and how far to back off to fit points in view.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <span>

namespace camera_shots {

// The rotation whose forward (+z) points from `from` to `to`, level (no roll); `fallback` when they coincide.
glm::quat LookAt(glm::vec3 from, glm::vec3 to, glm::quat fallback);

// How far a camera at `position` turned by `rotation` must move back along its own view axis so that every sphere
// (centre in `points`, radius `radius`) lies inside its view; 0 when they already do. `halfHeight` is the tangent
// of half the vertical field of view, `aspect` width over height.
float BackOffToFit(glm::vec3 position, glm::quat rotation, std::span<const glm::vec3> points, float radius,
                   float halfHeight, float aspect);

// The share of the way to move towards a target this frame when closing `rate` of the gap a second, so the
// glide looks the same at any frame rate.
float Approach(float rate, float seconds);

}  // namespace camera_shots
