/*
 * Ties a collider's enable, disable and destroy hooks to the physics world, and finds its body by
 * walking up the transform parents.
 */
#include "engine/physics/collider.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

const std::string& Collider::tag() const { return sceneObject().tag(); }

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Rigidbody* body = t->sceneObject().GetComponent<Rigidbody>(); body && body->live()) return body;
    }
    return nullptr;
}

void Collider::OnEnable() { world().service<PhysicsWorld>().AddCollider(*this); }
void Collider::OnDisable() { world().service<PhysicsWorld>().RemoveCollider(*this); }
// Disabling leaves touching pairs to end with exit notifications; destruction makes the tracker
// forget them.
void Collider::OnDestroy() { world().service<PhysicsWorld>().ForgetCollider(*this); }

}  // namespace engine
