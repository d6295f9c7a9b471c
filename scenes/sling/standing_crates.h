// The crate walls wait outside the physics world until the wagon nears the road's end: nothing can reach them
// before it is thrown, and some 170 trigger boxes would cost every step of the ride. They all come in, in the
// walls' order, as the last tenth of the road begins, so the throw's first steps do not pay for adding them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

class WagonAnimVersion;

namespace engine {
class Animator;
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
    void SetBoxesEnabled(bool value) const;

    engine::Ref<engine::Animator> ride;  // the wagon's, playing the road (found at the first step)
};

}  // namespace scenes
