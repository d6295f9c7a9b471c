// A breakable prop: hit by the falling player it is thrown up and away, tumbles, and is gone 4 s later.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"

#include <glm/vec3.hpp>

// Needs a rigid body on its own scene object, kinematic until the crash, and a trigger collider tagged
// "CrashableObjects" that the falling player enters.
class CrashableObject : public engine::Component {
public:
    // `playerVelocity`: the falling player's velocity at the hit; a second call within the 4 s repeats it all.
    void OnCrash(glm::vec3 playerVelocity);

private:
    engine::MissingReference missing;
};
