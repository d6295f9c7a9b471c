// What a contact notification tells a component: the other collider and its body, how fast they met, where they touch.
#pragma once

#include <glm/vec3.hpp>

#include <span>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
    glm::vec3 point{0, 0, 0};
    glm::vec3 normal{0, 0, 0};  // away from the other collider, towards this one
    float separation = 0;       // negative while the two overlap
};

struct Collision {
    Collider& collider;      // the other one
    Collider& thisCollider;  // the one of the notified scene object (or of its body)
    Rigidbody* rigidbody;    // the other collider's body; null when it is static
    glm::vec3 relativeVelocity;             // the other body's velocity minus this one's, before the step
    std::span<const ContactPoint> contacts;  // up to four; empty when the contact ends

    SceneObject& sceneObject() const;
    Transform& transform() const;
};

}  // namespace engine
