// Which collider goes where: into its body's shape, or into the world as a static collider or a trigger volume.
#include "engine/physics/physics_world.h"

#include "engine/core/world.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/pair_filter.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/rigidbody.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine {

namespace {

glm::vec3 WorldScale(const Transform& transform) { return glm::abs(transform.lossyScale()); }

void RecordAncestry(ColliderState& collider) {
    collider.ancestors.clear();
    for (const Transform* t = collider.component->transform().parent(); t; t = t->parent()) collider.ancestors.push_back(t);
}

// Walks the present parents beside the recorded ones. A chain that became shorter gives null
// against a recorded pointer and returns before null is followed; one that grew at the top is
// caught by the last line. Recorded pointers are only compared, not followed.
bool AncestryChanged(const ColliderState& collider) {
    const Transform* t = collider.component->transform().parent();
    for (const Transform* ancestor : collider.ancestors) {
        if (t != ancestor) return true;
        t = t->parent();
    }
    return t != nullptr;
}

// A solid collider on its body's own transform is synced with the body: the body's stamp serves for both.
const PoseStamp& StampOf(const ColliderState& collider) {
    const BodyState* body = collider.body;
    const bool withBody = body && collider.placed && !collider.trigger && collider.transform == body->transform;
    return withBody ? body->stamp : collider.stamp;
}

}  // namespace

// Tests for a record rather than for live(): a body without one is passed over and the search goes
// on upwards.
BodyState* PhysicsWorld::NearestBody(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        if (const Rigidbody* body = t->sceneObject().GetComponent<Rigidbody>(); body && body->state) return body->state;
    }
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider& component) {
    if (component.state) return;
    // The serial stays with the component when its record goes, so a collider enabled again keeps
    // its place in the creation order. Zero means none was given yet.
    if (component.serial == 0) component.serial = ++nextSerial;
    auto owned = colliderRecords.Make();
    owned->component = &component;
    owned->transform = &component.transform();
    owned->ownObject = &component.sceneObject();
    owned->serial = component.serial;
    component.state = owned.get();
    // Keeps the list sorted by serial: a returning collider 3 goes between 2 and 5.
    const auto at = std::upper_bound(colliders.begin(), colliders.end(), owned->serial,
                                     [](std::uint32_t serial, const auto& other) { return serial < other->serial; });
    colliders.insert(at, std::move(owned));  // dirty: placed before the next step
}

void PhysicsWorld::RemoveCollider(Collider& component) {
    ColliderState* collider = component.state;
    if (!collider) return;
    // Its pairs stay with the tracker, so they end with exit notifications after the next step.
    Unplace(*collider);
    // Cleared before the list entry goes, so the component is not left pointing at a released
    // record. The tracker holds component pointers, not records, and can still report the exit.
    component.state = nullptr;
    std::erase_if(colliders, [&](const auto& owned) { return owned.get() == collider; });
}

void PhysicsWorld::ForgetCollider(const Collider& component) { contacts->Forget(component); }

// The order matters: find what is stale, settle owners and shapes, assemble the bodies that lost
// their shape, then push poses. Resolve may take bodies out of the world, and Rebuild puts them
// back before anything is pushed.
void PhysicsWorld::Sync() {
    // A new body can claim colliders that have not changed themselves, so it forces a pass on its
    // own.
    bool resolve = !bodiesAdded.empty();
    for (auto& collider : colliders) {
        // Only a transform that changed since the last step can have a new scale or parent.
        collider->moved = !StampOf(*collider).Matches(*collider->transform);
        if (collider->dirty || (collider->moved ? Stale(*collider) : ShapeStale(*collider))) {
            collider->dirty = true;
            resolve = true;
        }
    }
    if (resolve) Resolve();
    for (auto& body : bodies) {
        if (body->rebuild) Rebuild(*body);
    }
    for (auto& body : bodies) PushBody(*body);
    for (auto& collider : colliders) {
        if (!collider->moved) {
            if (collider->object) SettleObject(*collider, false);
            continue;
        }
        if (collider->object) PushObject(*collider);
        // Taken for solids inside a body too; without it, one on a descendant would be compared
        // with its old stamp at each step.
        collider->stamp.Take(*collider->transform);
    }
}

// hasShape means a build was tried, not that it succeeded, so a collider with bad data is not
// stale until its key or trigger flag changes.
bool PhysicsWorld::ShapeStale(const ColliderState& collider) {
    const Collider& component = *collider.component;
    return !collider.hasShape || component.isTrigger != collider.trigger || !(component.shapeKey() == collider.key);
}

bool PhysicsWorld::Stale(const ColliderState& collider) const {
    const Collider& component = *collider.component;
    return ShapeStale(collider) || WorldScale(component.transform()) != collider.scale || AncestryChanged(collider);
}

bool PhysicsWorld::UnderAddedBody(const ColliderState& collider) const {
    // Many at once (a scene's load): looking for each would cost more than finding every collider's body.
    constexpr std::size_t Many = 16;
    // With 16 added bodies each collider is still searched for; from 17 on all are let through,
    // and Resolve skips those whose nearest body is the same.
    if (bodiesAdded.size() > Many) return true;
    for (const Transform* added : bodiesAdded) {
        if (collider.transform == added) return true;
        if (std::find(collider.ancestors.begin(), collider.ancestors.end(), added) != collider.ancestors.end()) return true;
    }
    return false;
}

void PhysicsWorld::Resolve() {
    for (auto& owned : colliders) {
        ColliderState& collider = *owned;
        // A removed body marked its colliders dirty; an added one takes those on or below it. The ancestors of a
        // collider that is not dirty are those recorded, or its transform would have changed (see Sync).
        if (!collider.dirty && !UnderAddedBody(collider)) continue;
        BodyState* body = NearestBody(*collider.component);
        // A clean collider below an added body may still have a nearer one of its own, and then
        // nothing changes.
        if (!collider.dirty && body == collider.body) continue;
        collider.dirty = false;
        RecordAncestry(collider);
        const Collider& component = *collider.component;
        const ShapeKey key = component.shapeKey();
        const glm::vec3 scale = WorldScale(component.transform());
        const bool onBody = body != nullptr;
        // The owner counts because a mesh collider builds a hull on a body but triangles when
        // static; moving between the two needs a new shape even at the same key and scale.
        const bool shapeStale = !collider.hasShape || !(key == collider.key) || scale != collider.scale ||
                                onBody != collider.builtOnBody;
        // A collider without a valid shape belongs nowhere, so being unplaced is right for it.
        const bool placedRight = collider.placed || !collider.valid;
        if (!shapeStale && body == collider.body && component.isTrigger == collider.trigger && placedRight) continue;
        // Has to come before the old shape is released and the trigger flag overwritten: the
        // library still points at that shape, and Unplace reads the old flag.
        Unplace(collider);
        if (shapeStale) {
            collider.built = ShapeBuild{};
            collider.hasShape = true;
            collider.key = key;
            collider.scale = scale;
            collider.builtOnBody = onBody;
            collider.valid = component.BuildShape(collider.built, scale, onBody);
        }
        collider.trigger = component.isTrigger;
        if (collider.valid) {
            Place(collider, body);
        } else {
            collider.body = body;  // remembered, so bad data is reported once and not at every step
        }
    }
    bodiesAdded.clear();
}

void PhysicsWorld::Place(ColliderState& collider, BodyState* body) {
    collider.body = body;
    collider.placed = true;
    if (body && !collider.trigger) {
        auto& solids = body->solids;
        // Serial order here becomes the child order in the compound shape. The contact tracker
        // uses a contact's child index directly as an index into this list, so the two must agree.
        solids.insert(std::upper_bound(solids.begin(), solids.end(), collider.serial,
                                       [](std::uint32_t serial, const ColliderState* other) { return serial < other->serial; }),
                      &collider);
        DetachShape(*body);
        return;
    }
    // Static colliders and trigger volumes are objects of their own; a trigger on a body follows it every step.
    collider.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider.object;
    object.setCollisionShape(collider.built.shape.get());
    object.setUserPointer(&collider);
    object.setUserIndex(ColliderObject);
    // Contacts are still found, and the tracker reads them, but the solver pushes nothing apart.
    if (collider.trigger) object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    const Transform& transform = collider.component->transform();
    collider.lastPosition = transform.position();
    collider.lastRotation = transform.rotation();
    collider.moved = true;  // its stamp is taken after this step's pushes
    collider.objectAwake = true;
    // The center is scaled, then turned, then moved: center (1, 0, 0) at scale 2 with a quarter
    // turn about y lands at (0, 0, -2) from the transform's position.
    const glm::vec3 center = collider.lastPosition + collider.lastRotation * (collider.scale * collider.key.center);
    object.setWorldTransform(ToBullet(center, collider.lastRotation));
    const PairGroups groups = GroupsOf(collider);
    dynamics->addCollisionObject(&object, groups.group, groups.mask);
}

void PhysicsWorld::Unplace(ColliderState& collider) {
    // A collider with bad data remembers a body without being in its list; it leaves here and the
    // body keeps its shape.
    if (!collider.placed) return;
    collider.placed = false;
    if (collider.object) {
        // Done while the object is still in the world, because removal drops its contact
        // manifolds. A trigger holds nothing up, so its leaving wakes nothing.
        if (!collider.body && !collider.trigger) WakeTouching(*collider.object);
        dynamics->removeCollisionObject(collider.object.get());
        collider.object.reset();
    } else if (BodyState* body = collider.body) {
        std::erase(body->solids, &collider);
        DetachShape(*body);
    }
    collider.body = nullptr;
}

void PhysicsWorld::DetachShape(BodyState& body) {
    // Out of the world until its shape is assembled again, so nothing meets a half-built body.
    if (body.inWorld) {
        WakeTouching(*body.body);
        dynamics->removeRigidBody(&*body.body);
        body.inWorld = false;
    }
    // Goes backwards because the library fills a removed slot with the last child; counting up
    // would skip some.
    for (int i = body.compound.getNumChildShapes() - 1; i >= 0; --i) body.compound.removeChildShapeByIndex(i);
    // Lets go of a lone collider's own shape, which the caller may be about to release.
    body.body->setCollisionShape(&body.compound);
    body.direct = false;
    body.rebuild = true;
}

void PhysicsWorld::Rebuild(BodyState& body) {
    if (body.inWorld) {
        dynamics->removeRigidBody(&*body.body);
        body.inWorld = false;
    }
    for (int i = body.compound.getNumChildShapes() - 1; i >= 0; --i) body.compound.removeChildShapeByIndex(i);
    const Transform& transform = body.component->transform();
    for (ColliderState* solid : body.solids) solid->childTransform = ChildTransform(body, *solid);
    const ColliderState* only = body.solids.size() == 1 ? body.solids.front() : nullptr;
    // Only here would the child's offset be the identity, so the collider's shape can serve as the
    // body's without a compound around it.
    body.direct = only && &only->component->transform() == &transform && only->key.center == glm::vec3(0);
    if (body.direct) {
        body.body->setCollisionShape(only->built.shape.get());
    } else {
        for (ColliderState* solid : body.solids) body.compound.addChildShape(solid->childTransform, solid->built.shape.get());
        body.body->setCollisionShape(&body.compound);
    }
    // Comes after the shape is chosen and before the body is added, when the library sorts static
    // bodies from moving ones.
    ApplyMass(body);
    const PairGroups groups = GroupsOf(body);
    dynamics->addRigidBody(&*body.body, groups.group, groups.mask);
    // Adding a body can set its gravity to the world's, so this has to follow.
    ApplyGravity(body);
    if (!body.kinematic) body.body->activate(true);
    body.inWorld = true;
    body.rebuild = false;
}

btTransform PhysicsWorld::ChildTransform(const BodyState& body, const ColliderState& collider) const {
    const Transform& own = collider.component->transform();
    const Transform& bodyTransform = body.component->transform();
    // Already in world units, as the scale is the collider's world scale; the body's scale is not
    // applied again.
    const glm::vec3 offset = collider.scale * collider.key.center;
    if (&own == &bodyTransform) return ToBullet(offset, glm::quat(1, 0, 0, 0));
    const glm::quat toBody = glm::inverse(bodyTransform.rotation());
    const glm::quat relative = glm::normalize(toBody * own.rotation());
    // For a body at (10, 0, 0) with a quarter turn about y and a collider at (10, 0, -2) turned
    // the same way, the difference (0, 0, -2) becomes (2, 0, 0) in the body's space, and the
    // relative rotation is the identity.
    const glm::vec3 position = toBody * (own.position() - bodyTransform.position()) + relative * offset;
    return ToBullet(position, relative);
}

}  // namespace engine
