// The library's dynamics world without its predictive-contact pass, which only bodies with continuous collision use.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// The layer never turns continuous collision on, yet each step the library would integrate every moving body an
// extra time only to find that none of them sweeps.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

}  // namespace engine
