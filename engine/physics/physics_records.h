// What the physics world keeps beside each enabled body and collider: the library objects and the last synced state.
#pragma once

#include "engine/core/mesh.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class Rigidbody;
class Transform;
struct BodyState;

// A collider's library shape and what the shape reads from (declared in this order so the shape goes first).
struct ShapeBuild {
    std::shared_ptr<const Mesh> mesh;
    std::unique_ptr<btStridingMeshInterface> triangles;
    std::unique_ptr<btCollisionShape> shape;
};

// A transform's parent chain with each link's change count, as last synced: while it matches, nothing has
// moved the transform in the world since, and its pose need not be computed again. The first links are kept
// in place (most transforms sit a few levels deep at most), so checking one reads no memory of its own.
struct PoseStamp {
    struct Link {
        const Transform* transform = nullptr;
        std::uint32_t count = 0;
    };
    static constexpr std::size_t Near = 3;
    std::size_t length = 0;  // none before the first Take
    std::array<Link, Near> nearLinks{};
    std::vector<Link> farLinks;  // beyond the first Near

    bool Matches(const Transform& transform) const {
        const Transform* t = &transform;
        for (std::size_t i = 0; i < length; ++i) {
            const Link& link = i < Near ? nearLinks[i] : farLinks[i - Near];
            if (t != link.transform || t->changeCount() != link.count) return false;
            t = t->parent();
        }
        return t == nullptr && length > 0;
    }
    void Take(const Transform& transform) {
        length = 0;
        farLinks.clear();
        for (const Transform* t = &transform; t; t = t->parent()) {
            const Link link{t, t->changeCount()};
            if (length < Near) {
                nearLinks[length] = link;
            } else {
                farLinks.push_back(link);
            }
            ++length;
        }
    }
};

// Tells the two kinds of library collision objects apart in their user index.
enum ObjectKind : int { BodyObject = 1, ColliderObject = 2 };

// In both records the fields every step reads sit together, so a step touches as few cache lines as it can.
struct ColliderState {
    ShapeBuild built;  // the current shape and what it reads from
    Collider* component = nullptr;
    const Transform* transform = nullptr;    // the component's, kept at hand for the step
    const SceneObject* ownObject = nullptr;  // hears its contacts (and its body's object, see BodyState)
    BodyState* body = nullptr;
    std::unique_ptr<btCollisionObject> object;  // static colliders, trigger volumes; after its shape, so it goes first
    std::uint32_t serial = 0;  // creation order among colliders; pairs and notifications sort by it
    bool trigger = false;
    bool placed = false;  // in the library world: in its body's shape or as an object of its own
    bool dirty = true;    // to be placed again before the next step
    bool moved = true;    // this step: the stamp did not match
    bool objectAwake = true;  // the object of its own is active in the library; asleep while it stands still
    bool hasShape = false;
    bool builtOnBody = false;
    bool valid = false;  // the data made a shape
    // What the current shape was built from; any difference rebuilds it.
    ShapeKey key;
    PoseStamp stamp;  // the transform as last synced
    glm::vec3 scale{1, 1, 1};
    glm::vec3 lastPosition{0, 0, 0};
    glm::quat lastRotation{1, 0, 0, 0};
    btTransform childTransform = btTransform::getIdentity();  // inside its body, for solid colliders on a body
    std::vector<const Transform*> ancestors;  // the parent chain when placed, to notice a change of parent
};

struct BodyState {
    btCompoundShape compound{true, 2};  // the solid colliders, unless one alone serves as the shape
    Transform* transform = nullptr;     // the component's, kept at hand for the step
    std::optional<btRigidBody> body;    // made with the record (beside it in memory); after its shape, so it goes first
    bool kinematic = false;
    bool direct = false;   // the only solid collider's shape is the body's shape
    bool inWorld = false;
    bool rebuild = true;   // the shape must be assembled from the solids before the next step
    bool awake = false;    // active before the step, so a body that falls asleep in it still writes its pose back
    int stillSteps = 0;    // kinematic: steps in a row its transform has not moved (counted up to 2)
    btVector3 velocityBeforeStep{0, 0, 0};
    glm::vec3 lastPosition{0, 0, 0};  // the pose last read from or written to the transform
    glm::quat lastRotation{1, 0, 0, 0};
    glm::vec3 stepStartPosition{0, 0, 0};  // the pose the last step started from, to draw between the two
    glm::quat stepStartRotation{1, 0, 0, 0};
    PoseStamp stamp;  // the transform as last pushed or written back
    std::vector<ColliderState*> solids;   // in serial order; index i is child i of the compound
    const SceneObject* object = nullptr;  // hears the contacts of its colliders
    Rigidbody* component = nullptr;
};

}  // namespace engine
