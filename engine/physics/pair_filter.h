// Which pairs of colliders meet: solid contacts need a dynamic body in the pair, trigger volumes any body.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

struct BodyState;
struct ColliderState;

// A pair never meets within one body; a trigger in it needs a body on either side (kinematic counts);
// two solid colliders need a dynamic body on either side.
bool PairMeets(const BodyState* bodyA, bool triggerA, const BodyState* bodyB, bool triggerB);

// Applies the rule when the broadphase first pairs two objects. A body or collider whose part in the rule
// changes (kinematic flag, trigger flag, owner) is taken out of the world and put back, so it is asked again.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

}  // namespace engine
