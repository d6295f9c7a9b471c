#include "engine/physics/physics_world.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/dynamics_world.h"
#include "engine/physics/pair_filter.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/rigidbody.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float FixedStep = 0.02f;

// The library scales velocity by (1 - damping)^seconds; common engines by 1 / (1 + drag x step) each step.
float DampingFor(float drag) {
    if (drag <= 0) return 0;
    return 1 - std::pow(1 + drag * FixedStep, -1 / FixedStep);
}

// A step turns a body by a few degrees at most: over so little a normalised blend draws the same turn as a
// spherical one, without its cosine and sines.
glm::quat BlendTurns(glm::quat from, glm::quat to, float fraction) {
    if (glm::dot(from, to) < 0) to = -to;  // the short way round
    return glm::normalize(from * (1 - fraction) + to * fraction);
}

// The body takes the pose its transform has now, with no motion in between.
void PlaceAtTransform(BodyState& body) {
    const Transform& transform = body.component->transform();
    body.lastPosition = transform.position();
    body.lastRotation = transform.rotation();
    body.stepStartPosition = body.lastPosition;
    body.stepStartRotation = body.lastRotation;
    const btTransform pose = ToBullet(body.lastPosition, body.lastRotation);
    body.body->setWorldTransform(pose);
    body.body->setInterpolationWorldTransform(pose);
}

// Kinematic bodies follow their transforms and never fall asleep; dynamic ones are the library's to move.
void ApplyKindFlags(btRigidBody& rigid, bool kinematic) {
    if (kinematic) {
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0);
    }
}

// The library's default pools hold 4096 contact manifolds and as many pair algorithms, written through when
// the world is made (some 4 MB and half a headless start's page faults); a busy crash here uses about 50. Past
// the pool the library allocates, so a bigger scene still works.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = PhysicsWorld::PoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = PhysicsWorld::PoolSize;
    return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : filter(std::make_unique<PairFilter>()),
      configuration(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics(std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                         configuration.get())),
      contacts(std::make_unique<ContactTracker>()) {
    dynamics->setGravity(ToBullet(gravityVector));
    // Only active objects get new bounds: whatever stands still sleeps (see Settle and SettleObject), and whatever
    // the layer moves is woken for the step it moved in.
    dynamics->setForceUpdateAllAabbs(false);
    dynamics->getSolverInfo().m_numIterations = SolverIterations;
    // New pairs are looked for once a step, both trees at once, rather than each time a moving object leaves its
    // bounds: a crash moves dozens of boxes every step.
    broadphase->m_deferedcollide = true;
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
}

PhysicsWorld::~PhysicsWorld() {
    // Components leave before the world goes; whatever is left is taken out before the library objects die.
    for (auto& collider : colliders) {
        if (collider->object) dynamics->removeCollisionObject(collider->object.get());
    }
    for (auto& body : bodies) {
        if (body->inWorld) dynamics->removeRigidBody(&*body->body);
    }
}

void PhysicsWorld::Step(float seconds) {
    if (seconds <= 0) return;
    Sync();
    dynamics->stepSimulation(seconds, 0);  // one step of exactly `seconds`, no substeps, no interpolation
    WriteBack();
    contacts->Collect(*dispatcher);
    Dispatch();
}

// ---- bodies ---------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody& component) {
    if (component.state) return;
    for (const auto& other : component.sceneObject().allComponents()) {
        const auto* body = dynamic_cast<const Rigidbody*>(other.get());
        if (body && body != &component && body->state) {
            Log::Error(component.name() + ": a scene object moves with one rigid body; the second one is ignored");
            return;
        }
    }
    auto owned = bodyRecords.Make();
    BodyState& body = *owned;
    body.component = &component;
    body.transform = &component.transform();
    body.object = &component.sceneObject();
    body.kinematic = component.isKinematic();
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &body.compound, btVector3(0, 0, 0));
    body.body.emplace(info);
    btRigidBody& rigid = *body.body;
    rigid.setUserPointer(&body);
    rigid.setUserIndex(BodyObject);
    // No gyroscopic term: it keeps a fast-spinning body's axis true, which nobody sees on a tumbling crate or
    // wagon, and it is a good part of a flying body's step.
    rigid.setFlags(rigid.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    PlaceAtTransform(body);
    ApplyKindFlags(rigid, body.kinematic);
    component.state = &body;
    BodySettingsChanged(component);
    if (!body.kinematic) {
        rigid.setLinearVelocity(ToBullet(component.keptVelocity));
        if (!component.freezeRotation()) rigid.setAngularVelocity(ToBullet(component.keptAngularVelocity));
    }
    bodies.push_back(std::move(owned));
    bodiesAdded.push_back(body.transform);  // its colliders, and those of its descendants, move to it before the next step
}

void PhysicsWorld::RemoveBody(Rigidbody& component) {
    BodyState* body = component.state;
    if (!body) return;
    if (!body->kinematic) {
        component.keptVelocity = ToGlm(body->body->getLinearVelocity());
        component.keptAngularVelocity = ToGlm(body->body->getAngularVelocity());
    }
    if (body->inWorld) {
        WakeTouching(*body->body);
        dynamics->removeRigidBody(&*body->body);
    }
    for (auto& collider : colliders) {
        if (collider->body != body) continue;
        if (collider->object) {
            dynamics->removeCollisionObject(collider->object.get());
            collider->object.reset();
        }
        collider->body = nullptr;
        collider->placed = false;
        collider->dirty = true;
    }
    component.transform().ClearDrawnOffset();
    component.state = nullptr;
    std::erase_if(bodies, [&](const auto& owned) { return owned.get() == body; });  // its colliders are dirty
}

void PhysicsWorld::BodyKindChanged(Rigidbody& component) {
    BodyState& body = *component.state;
    btRigidBody& rigid = *body.body;
    if (body.inWorld) {
        WakeTouching(rigid);
        dynamics->removeRigidBody(&rigid);
    }
    body.kinematic = component.isKinematic();
    body.stillSteps = 0;
    // The switch keeps the pose the transform has now, and starts at rest either way.
    PlaceAtTransform(body);
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    rigid.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    rigid.clearForces();
    ApplyKindFlags(rigid, body.kinematic);
    ApplyMass(body);
    if (!body.rebuild) {
        const PairGroups groups = GroupsOf(body);
        dynamics->addRigidBody(&rigid, groups.group, groups.mask);  // the pair filter looks at it afresh
        body.inWorld = true;
    }
    ApplyGravity(body);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& component) {
    BodyState& body = *component.state;
    btRigidBody& rigid = *body.body;
    rigid.setDamping(DampingFor(component.drag()), DampingFor(component.angularDrag()));
    rigid.setFriction(component.friction());
    rigid.setAngularFactor(component.freezeRotation() ? 0 : 1);
    if (component.freezeRotation()) rigid.setAngularVelocity(btVector3(0, 0, 0));
    ApplyMass(body);
    ApplyGravity(body);
    if (!body.kinematic) rigid.activate(true);
}

void PhysicsWorld::ApplyMass(BodyState& body) {
    btRigidBody& rigid = *body.body;
    if (body.kinematic) {
        rigid.setMassProps(0, btVector3(0, 0, 0));
    } else {
        const float mass = body.component->mass();
        btVector3 inertia(0, 0, 0);
        if (body.direct || body.compound.getNumChildShapes() > 0) {
            rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
        } else {
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // no solid collider yet: a ball of radius 0.5
        }
        rigid.setMassProps(mass, inertia);
    }
    rigid.updateInertiaTensor();
}

void PhysicsWorld::ApplyGravity(BodyState& body) {
    btRigidBody& rigid = *body.body;
    if (body.component->useGravity() && !body.kinematic) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(ToBullet(gravityVector));
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
}

// ---- the step -------------------------------------------------------------------------------

void PhysicsWorld::PushBody(BodyState& body) {
    const Transform& transform = *body.transform;
    btRigidBody& rigid = *body.body;
    if (body.stamp.Matches(transform)) {
        // Nothing moved it since its last step: its pose is the one last read or written, already the body's. A
        // sleeping body costs no more than this.
        body.stepStartPosition = body.lastPosition;
        body.stepStartRotation = body.lastRotation;
        body.velocityBeforeStep = rigid.getLinearVelocity();
        body.awake = rigid.isActive();
        if (body.kinematic) Settle(body, false);
        if (!body.direct) PushSolids(body);
        return;
    }
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();
    if (body.kinematic) {
        // The library derives the velocity from the move, so a kinematic body pushes what it runs into.
        rigid.setWorldTransform(ToBullet(position, rotation));
    } else if (position != body.lastPosition || rotation != body.lastRotation) {
        // Moved by code or a tween: the body jumps there and keeps its velocity.
        const btTransform pose = ToBullet(position, rotation);
        rigid.setWorldTransform(pose);
        rigid.setInterpolationWorldTransform(pose);
        rigid.activate(true);
    }
    body.lastPosition = position;
    body.lastRotation = rotation;
    body.stepStartPosition = position;
    body.stepStartRotation = rotation;
    body.velocityBeforeStep = rigid.getLinearVelocity();
    body.awake = rigid.isActive();
    body.stamp.Take(transform);
    if (body.kinematic) Settle(body, true);
    if (!body.direct) PushSolids(body);
}

void PhysicsWorld::Settle(BodyState& body, bool moved) {
    // A kinematic body that touches nothing itself (its trigger volumes are objects of their own) and has stood
    // still for a whole step has the velocity it will keep and its bounds: the library skips it while it sleeps.
    // One with solid colliders stays awake, so what rests on it never sleeps, as before.
    body.stillSteps = moved ? 0 : std::min(body.stillSteps + 1, 2);
    const int wanted = body.solids.empty() && body.stillSteps == 2 ? ISLAND_SLEEPING : DISABLE_DEACTIVATION;
    if (body.body->getActivationState() != wanted) body.body->forceActivationState(wanted);
}

void PhysicsWorld::PushSolids(BodyState& body) {
    // Solid colliders on descendants follow their own transforms inside the body.
    const Transform& transform = *body.transform;
    bool moved = false;
    for (std::size_t i = 0; i < body.solids.size(); ++i) {
        ColliderState& solid = *body.solids[i];
        if (!solid.moved || solid.transform == &transform) continue;
        const btTransform child = ChildTransform(body, solid);
        if (child == solid.childTransform) continue;
        solid.childTransform = child;
        body.compound.updateChildTransform(static_cast<int>(i), child, false);
        moved = true;
    }
    if (!moved) return;
    body.compound.recalculateLocalAabb();
    // A body whose shape changed must not sleep on in mid-air (nor would it get new bounds asleep).
    body.body->activate(true);
}

void PhysicsWorld::PushObject(ColliderState& collider) {
    const Transform& transform = *collider.transform;
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();
    if (position == collider.lastPosition && rotation == collider.lastRotation) return;
    collider.lastPosition = position;
    collider.lastRotation = rotation;
    const glm::vec3 center = position + rotation * (collider.scale * collider.key.center);
    collider.object->setWorldTransform(ToBullet(center, rotation));
    dynamics->updateSingleAabb(collider.object.get());
    SettleObject(collider, true);
    // Something resting on a static collider that moves must not sleep on in mid-air.
    if (!collider.body && !collider.trigger) WakeTouching(*collider.object);
}

void PhysicsWorld::SettleObject(ColliderState& collider, bool moved) {
    // A static collider or trigger volume is active for the step it moved in, so the library meets it with
    // sleeping bodies too; standing still it sleeps, as the library's own static bodies do: its bounds stay and
    // its pairs with sleeping bodies, which cannot have changed, are not tested again.
    if (moved == collider.objectAwake) return;
    collider.objectAwake = moved;
    collider.object->forceActivationState(moved ? ACTIVE_TAG : ISLAND_SLEEPING);
}

void PhysicsWorld::WriteBack() {
    for (auto& owned : bodies) {
        BodyState& body = *owned;
        if (body.kinematic || !(body.awake || body.body->isActive())) continue;
        const btTransform& pose = body.body->getWorldTransform();
        Transform& transform = *body.transform;
        transform.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        body.lastPosition = transform.position();
        body.lastRotation = transform.rotation();
        // The body's own move: its solids keep their place inside it (those on its own transform go by its stamp,
        // see Sync; a direct body has no other). Triggers on it follow it at the next step.
        body.stamp.Take(transform);
        if (body.direct) continue;
        for (ColliderState* solid : body.solids) {
            if (solid->transform != &transform) solid->stamp.Take(*solid->transform);
        }
    }
}

void PhysicsWorld::Blend(float fraction) {
    for (auto& owned : bodies) {
        BodyState& body = *owned;
        Transform& transform = *body.transform;
        // Kinematic bodies follow their transforms every frame already; one moved by code since the step is
        // drawn where it now is.
        if (!interpolation || body.kinematic) {
            transform.ClearDrawnOffset();
            continue;
        }
        // While the stamp matches, the pose is the one last read or written.
        const bool unchanged = body.stamp.Matches(transform);
        const glm::vec3 position = unchanged ? body.lastPosition : transform.position();
        const glm::quat rotation = unchanged ? body.lastRotation : transform.rotation();
        if (position != body.lastPosition || rotation != body.lastRotation) {
            transform.ClearDrawnOffset();
            continue;
        }
        // A body at rest (asleep, say) is drawn where it is.
        if (body.stepStartPosition == position && body.stepStartRotation == rotation) {
            transform.ClearDrawnOffset();
            continue;
        }
        const glm::vec3 drawnPosition = glm::mix(body.stepStartPosition, position, fraction);
        const glm::quat drawnRotation = BlendTurns(body.stepStartRotation, rotation, fraction);
        const glm::quat turn = glm::normalize(drawnRotation * glm::inverse(rotation));
        transform.SetDrawnOffset(drawnPosition - turn * position, turn);
    }
}

void PhysicsWorld::WakeTouching(const btCollisionObject& object) {
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher->getManifoldByIndexInternal(i);
        if (manifold.getBody0() == &object) manifold.getBody1()->activate();
        if (manifold.getBody1() == &object) manifold.getBody0()->activate();
    }
}

}  // namespace engine
