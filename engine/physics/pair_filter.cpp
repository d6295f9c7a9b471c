#include "engine/physics/pair_filter.h"

#include "engine/physics/physics_records.h"

namespace engine {

bool PairMeets(const BodyState* bodyA, bool triggerA, const BodyState* bodyB, bool triggerB) {
    if (bodyA && bodyA == bodyB) return false;
    if (triggerA || triggerB) return bodyA || bodyB;
    return (bodyA && !bodyA->kinematic) || (bodyB && !bodyB->kinematic);
}

namespace {

struct Side {
    const BodyState* body = nullptr;
    bool trigger = false;
    bool meets = true;
};

Side Describe(const btBroadphaseProxy& proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    Side side;
    if (object->getUserIndex() == BodyObject) {
        side.body = static_cast<const BodyState*>(object->getUserPointer());
        side.meets = !side.body->solids.empty();  // a body with no solid collider touches nothing itself
    } else if (object->getUserIndex() == ColliderObject) {
        const auto* collider = static_cast<const ColliderState*>(object->getUserPointer());
        side.body = collider->body;
        side.trigger = collider->trigger;
    } else {
        side.meets = false;
    }
    return side;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const Side a = Describe(*proxy0);
    const Side b = Describe(*proxy1);
    return a.meets && b.meets && PairMeets(a.body, a.trigger, b.body, b.trigger);
}

}  // namespace engine
