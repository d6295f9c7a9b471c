// The rigid-body world behind the scene's bodies and colliders: one fixed step at a time, contacts after each.
#pragma once

#include "engine/core/world_service.h"
#include "engine/physics/record_pool.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

struct btDbvtBroadphase;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btTransform;

namespace engine {

class Collider;
class ContactTracker;
class PairFilter;
class Rigidbody;
class Transform;
struct BodyState;
struct ColliderState;
struct ContactPoint;

class PhysicsWorld final : public WorldService {
public:
    static constexpr ServiceSlot Slot = ServiceSlot::Physics;
    // Contact manifolds and pair algorithms the library makes room for up front; past them it allocates each.
    static constexpr int PoolSize = 512;
    // Passes of the contact solver each step: six, as common game engines default to, rather than the library's
    // ten. Piles of boxes come to rest as well, and the solving of a crash costs a third less.
    static constexpr int SolverIterations = 6;

    PhysicsWorld();
    ~PhysicsWorld();

    // Moved transforms to bodies, one step of `seconds`, poses back, then contact and trigger notifications.
    void Step(float seconds) override;

    // Once a frame's steps are done: moving bodies are drawn `fraction` of the way from the pose their last step
    // started from to the pose it ended at (the accumulator over the step), so motion is smooth at any frame rate.
    void Blend(float fraction) override;
    // Off: bodies are drawn at their poses (the simulation is the same either way).
    void SetInterpolation(bool on) { interpolation = on; }

    glm::vec3 gravity() const { return gravityVector; }
    std::size_t bodyCount() const { return bodies.size(); }
    std::size_t colliderCount() const { return colliders.size(); }

private:
    friend class Rigidbody;
    friend class Collider;

    // Bodies (physics_world.cpp).
    void AddBody(Rigidbody& component);
    void RemoveBody(Rigidbody& component);
    void BodyKindChanged(Rigidbody& component);
    void BodySettingsChanged(Rigidbody& component);
    void ApplyMass(BodyState& body);
    void ApplyGravity(BodyState& body);
    void PushBody(BodyState& body);
    void PushSolids(BodyState& body);
    void Settle(BodyState& body, bool moved);
    void PushObject(ColliderState& collider);
    void SettleObject(ColliderState& collider, bool moved);
    void WriteBack();
    void WakeTouching(const btCollisionObject& object);

    // Which collider goes where (physics_placement.cpp).
    void AddCollider(Collider& component);
    void RemoveCollider(Collider& component);
    void ForgetCollider(const Collider& component);
    void Sync();
    bool Stale(const ColliderState& collider) const;
    static bool ShapeStale(const ColliderState& collider);
    void Resolve();
    void Place(ColliderState& collider, BodyState* body);
    void Unplace(ColliderState& collider);
    void DetachShape(BodyState& body);
    void Rebuild(BodyState& body);
    static BodyState* NearestBody(const Collider& collider);
    bool UnderAddedBody(const ColliderState& collider) const;
    btTransform ChildTransform(const BodyState& body, const ColliderState& collider) const;

    // Notifications (contact_dispatch.cpp).
    void Dispatch();
    void Deliver(std::size_t note, bool secondSide);

    glm::vec3 gravityVector{0, -9.81f, 0};
    bool interpolation = true;
    // Declared in the order the library needs them; destroyed in reverse.
    std::unique_ptr<PairFilter> filter;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;

    RecordPool<BodyState> bodyRecords;  // before the records, which go back to it
    RecordPool<ColliderState> colliderRecords;
    std::vector<RecordPool<BodyState>::Owned> bodies;          // in the order they were enabled
    std::vector<RecordPool<ColliderState>::Owned> colliders;  // in serial order
    std::unique_ptr<ContactTracker> contacts;
    std::vector<ContactPoint> flippedPoints;  // the second side's view of a note's points
    std::uint32_t nextSerial = 0;
    // Where bodies came since the last resolve: only colliders there or below can have moved to a new body.
    std::vector<const Transform*> bodiesAdded;
};

}  // namespace engine
