/*
 * Decides which pairs meet, both as a plain rule on bodies and trigger flags and as broadphase
 * groups and masks. The callback tests the masks first, which settles each pair without a trigger
 * on a body; the others are traced from their proxies back to the records and put to PairMeets.
 * The masks may pass a pair the rule refuses only when such a trigger is in it, so a change to the
 * rule needs a matching change in GroupsOf.
 */
#include "engine/physics/pair_filter.h"

#include "engine/physics/physics_records.h"

namespace engine {

bool PairMeets(const BodyState* bodyA, bool triggerA, const BodyState* bodyB, bool triggerB) {
    // Two static colliders both have a null body; that does not count as sharing one.
    if (bodyA && bodyA == bodyB) return false;
    if (triggerA || triggerB) return bodyA || bodyB;
    return (bodyA && !bodyA->kinematic) || (bodyB && !bodyB->kinematic);
}

namespace {

// The kinds of library objects as broadphase groups; a pair meets when each side's mask holds the other's group.
enum Group : int {
    DynamicBody = 1,
    KinematicBody = 2,
    StaticSolid = 4,
    StaticTrigger = 8,
    TriggerOnBody = 16,
    AnyGroup = DynamicBody | KinematicBody | StaticSolid | StaticTrigger | TriggerOnBody,
};

struct Side {
    const BodyState* body = nullptr;
    bool trigger = false;
    bool meets = true;
};

// The user index tells which record type the user pointer may be cast to; an object with neither
// index meets nothing.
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

PairGroups GroupsOf(const BodyState& body) {
    // An empty mask is enough to refuse every pair, since both sides have to accept.
    if (body.solids.empty()) return {body.kinematic ? KinematicBody : DynamicBody, 0};
    if (body.kinematic) return {KinematicBody, DynamicBody | StaticTrigger | TriggerOnBody};
    return {DynamicBody, AnyGroup};
}

PairGroups GroupsOf(const ColliderState& collider) {
    if (collider.trigger && collider.body) return {TriggerOnBody, AnyGroup};
    if (collider.trigger) return {StaticTrigger, DynamicBody | KinematicBody | TriggerOnBody};
    return {StaticSolid, DynamicBody | TriggerOnBody};
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const int group0 = proxy0->m_collisionFilterGroup;
    const int group1 = proxy1->m_collisionFilterGroup;
    if ((group0 & proxy1->m_collisionFilterMask) == 0 || (group1 & proxy0->m_collisionFilterMask) == 0) return false;
    // A kinematic body (2) against a static solid (mask 1 | 16) has already failed above. A
    // dynamic body and its own trigger pass the masks, and only PairMeets sees that they share a
    // body.
    if (((group0 | group1) & TriggerOnBody) == 0) return true;
    const Side a = Describe(*proxy0);
    const Side b = Describe(*proxy1);
    return a.meets && b.meets && PairMeets(a.body, a.trigger, b.body, b.trigger);
}

}  // namespace engine
