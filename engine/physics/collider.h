// The base of every collider: a shape the physics world collides, with its enabled and trigger flags and its tag.
#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

namespace engine {

class Rigidbody;
struct ColliderState;
struct ShapeBuild;

// What a collider's shape is made from; a change during play rebuilds the shape before the next step.
struct ShapeKey {
    glm::vec3 size{0, 0, 0};
    glm::vec3 center{0, 0, 0};  // in the collider's own space, scaled with it
    const void* mesh = nullptr;

    bool operator==(const ShapeKey&) const = default;
};

class Collider : public Component {
public:
    // A trigger volume only senses: it reports enter and exit, and pushes nothing.
    bool isTrigger = false;

    // The scene object's tag.
    const std::string& tag() const;
    // The enabled body it moves with: on its own scene object or the nearest ancestor; null for a static collider.
    Rigidbody* attachedRigidbody() const;

protected:
    Collider() = default;
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

    virtual ShapeKey shapeKey() const = 0;
    // The shape at this world scale, for a body or for a static collider; false (logged) when the data makes none.
    virtual bool BuildShape(ShapeBuild& out, glm::vec3 scale, bool onBody) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    ColliderState* state = nullptr;
    std::uint32_t serial = 0;
};

}  // namespace engine
