// Hands the step's contact and trigger notifications to the components of both scene objects of each pair.
#include "engine/physics/physics_world.h"

#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

Component::Hook HookOf(ContactTracker::Kind kind) {
    using Kind = ContactTracker::Kind;
    switch (kind) {
        case Kind::CollisionEnter: return Component::Hook::CollisionEnter;
        case Kind::CollisionStay: return Component::Hook::CollisionStay;
        case Kind::CollisionExit: return Component::Hook::CollisionExit;
        case Kind::TriggerEnter: return Component::Hook::TriggerEnter;
        case Kind::TriggerExit: return Component::Hook::TriggerExit;
    }
    return Component::Hook::CollisionEnter;
}

bool Listens(const SceneObject* object, Component::Hook hook) { return object && object->MayListen(hook); }

Rigidbody* BodyOf(const Collider& collider, const ColliderState* state) {
    if (state) return state->body ? state->body->component : nullptr;
    return collider.attachedRigidbody();  // no longer placed (disabled): as it is now
}

}  // namespace

void PhysicsWorld::Dispatch() {
    // Handlers may destroy, disable and change anything: notes are only ever nulled meanwhile, never moved.
    const std::size_t count = contacts->notes().size();
    for (std::size_t i = 0; i < count; ++i) {
        Deliver(i, false);
        Deliver(i, true);
    }
    contacts->notes().clear();
}

void PhysicsWorld::Deliver(std::size_t index, bool secondSide) {
    using Kind = ContactTracker::Kind;
    const ContactTracker::Note& note = contacts->notes()[index];
    Collider* self = secondSide ? note.b : note.a;
    Collider* other = secondSide ? note.a : note.b;
    if (!self || !other) return;
    const Component::Hook hook = HookOf(note.kind);
    Rigidbody* selfBody = BodyOf(*self, self->state);
    // The collider's own scene object hears it, and its body's when the collider sits on a descendant.
    SceneObject* targets[2] = {&self->sceneObject(), nullptr};
    if (selfBody && &selfBody->sceneObject() != targets[0]) targets[1] = &selfBody->sceneObject();
    if (!Listens(targets[0], hook) && !Listens(targets[1], hook)) return;

    std::span<const ContactPoint> points;
    if (note.pointCount > 0) {
        points = std::span<const ContactPoint>(contacts->points()).subspan(note.pointBegin, note.pointCount);
        if (secondSide) {
            flippedPoints.assign(points.begin(), points.end());
            for (ContactPoint& point : flippedPoints) point.normal = -point.normal;
            points = flippedPoints;
        }
    }
    const Collision collision{*other, *self, BodyOf(*other, other->state),
                              secondSide ? -note.relativeVelocity : note.relativeVelocity, points};

    for (SceneObject* target : targets) {
        if (!target) continue;
        const auto& components = target->allComponents();
        const std::size_t count = components.size();  // components added by a handler hear the next one
        for (std::size_t i = 1; i < count; ++i) {
            if (!note.a || !note.b) return;  // a handler destroyed one of the pair
            Component& component = *components[i];
            if (!component.UsesHook(hook) || !component.isActiveAndEnabled()) continue;
            switch (note.kind) {
                case Kind::CollisionEnter: component.OnCollisionEnter(collision); break;
                case Kind::CollisionStay: component.OnCollisionStay(collision); break;
                case Kind::CollisionExit: component.OnCollisionExit(collision); break;
                case Kind::TriggerEnter: component.OnTriggerEnter(*other); break;
                case Kind::TriggerExit: component.OnTriggerExit(*other); break;
            }
        }
    }
}

}  // namespace engine
