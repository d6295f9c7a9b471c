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

void Collider::OnEnable() { world().physics().AddCollider(*this); }
void Collider::OnDisable() { world().physics().RemoveCollider(*this); }
void Collider::OnDestroy() { world().physics().ForgetCollider(*this); }

}  // namespace engine
