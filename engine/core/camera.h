// A perspective camera: vertical field of view, and conversions between screen, viewport and world.
#pragma once

#include "engine/core/component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera final : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    float aspect() const;
    // Screen pixels (origin bottom-left) and a depth in world units in front of the camera, to world.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    // World to viewport: x and y in 0..1 across the view, z the depth in front of the camera.
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;

    // For the renderer: the view and projection of GL's right-handed clip space.
    glm::mat4 viewMatrix() const;
    // The view the renderer draws: from the drawn pose (Transform::drawnMatrix), smooth when riding a body.
    glm::mat4 drawnViewMatrix() const;
    glm::mat4 projectionMatrix() const;
};

}  // namespace engine
