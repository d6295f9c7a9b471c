// The crate walls wait outside the physics world until the wagon nears the road's end: nothing can reach them
// before it is thrown, and some 170 trigger boxes would cost every step of the ride. They all come in, in the
// walls' order, as the last tenth of the road begins, so the throw's first steps do not pay for adding them.
// Once the wagon has landed and lies still nothing can knock a standing crate any more (only the wagon knocks,
// and a knocked crate passes through standing ones): the boxes go out again for the rest of the level. A standing
// crate's SolidAfterKnock is on only while its box is in.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class WagonAnimVersion;

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace scenes {

// On the object whose children are the crates.
class StandingCrates : public engine::Component {
public:
    engine::Ref<WagonAnimVersion> Wagon;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    bool WagonNearsTheEnd() const;
    bool WagonLiesStill();
    void SetStandingCratesIn(bool value) const;

    engine::Ref<engine::Animator> ride;  // the wagon's, playing the road (found at the first step)
    engine::Ref<engine::Rigidbody> wagonBody;
    bool boxesIn = false;
    glm::vec3 wagonWasAt{0, 0, 0};  // at the last step
    glm::quat wagonWasTurned{1, 0, 0, 0};
    float stillFor = 0;  // seconds in a row the landed wagon has not moved
};

}  // namespace scenes
