/*
 * Converts points between screen, viewport and world, and builds the matrices for drawing. The
 * screen functions only scale by the screen size and leave the perspective to the viewport ones.
 * The point conversions and viewMatrix use the transform's current pose, while drawnViewMatrix
 * uses its drawn one.
 */
#include "engine/core/camera.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

float Camera::aspect() const {
    const glm::vec2 screen = world().screenSize();
    // A screen without height counts as square, which avoids a division by zero.
    return screen.y > 0 ? screen.x / screen.y : 1.0f;
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    // Half the view's height at depth 1. With 60 degrees it is tan(30) = 0.577, so at depth 10 the
    // top edge (viewport y = 1) lies 5.77 units above the axis.
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec3 local((viewport.x * 2 - 1) * halfHeight * aspect() * viewport.z, (viewport.y * 2 - 1) * halfHeight * viewport.z,
                          viewport.z);
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const glm::vec2 size = world().screenSize();
    return ViewportToWorldPoint({screen.x / size.x, screen.y / size.y, screen.z});
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 point) const {
    const glm::vec3 local = glm::inverse(transform().rotation()) * (point - transform().position());
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    // In the camera's own plane the division below has no usable result, so the point is reported
    // at the view's centre.
    if (std::abs(local.z) < 1e-7f) return {0.5f, 0.5f, local.z};
    // Behind the camera local.z is negative and x and y come out mirrored, so check the sign of
    // the returned z before using them.
    const float x = local.x / (local.z * halfHeight * aspect());
    const float y = local.y / (local.z * halfHeight);
    return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 point) const {
    const glm::vec3 viewport = WorldToViewportPoint(point);
    const glm::vec2 size = world().screenSize();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

glm::mat4 Camera::viewMatrix() const {
    // World is left-handed (+z forward); flipping z gives GL's right-handed eye space looking down -z.
    const glm::mat4 worldToCamera = glm::inverse(glm::translate(glm::mat4(1), transform().position()) *
                                                 glm::mat4_cast(transform().rotation()));
    // The flip stands on the left to act last, on points already in camera space.
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * worldToCamera;
}

glm::mat4 Camera::drawnViewMatrix() const {
    const glm::mat4 worldToCamera = glm::inverse(glm::translate(glm::mat4(1), transform().drawnPosition()) *
                                                 glm::mat4_cast(transform().drawnRotation()));
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * worldToCamera;
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

}  // namespace engine
