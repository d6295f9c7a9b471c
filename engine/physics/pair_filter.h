// Which pairs of colliders meet: solid contacts need a dynamic body in the pair, trigger volumes any body.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

struct BodyState;
struct ColliderState;

// A pair never meets within one body; a trigger in it needs a body on either side (kinematic counts);
// two solid colliders need a dynamic body on either side.
bool PairMeets(const BodyState* bodyA, bool triggerA, const BodyState* bodyB, bool triggerB);

// The rule as the broadphase's group and mask of each library object, so that most pairs are settled from the
// proxies alone; only a pair with a trigger on a body reads further (a body's triggers never meet the body).
struct PairGroups {
    int group;
    int mask;
};
PairGroups GroupsOf(const BodyState& body);
PairGroups GroupsOf(const ColliderState& collider);  // a static collider or trigger volume, an object of its own

// Applies the rule when the broadphase first pairs two objects. A body or collider whose part in the rule
// changes (kinematic flag, trigger flag, owner, its solid colliders) is taken out of the world and put back with
// its new groups, so it is asked again.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace engine
