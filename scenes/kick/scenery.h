// Trees, bushes and houses on both sides of the kick game's field. A fixed set keeps pace with the player:
// whatever falls behind the camera moves ahead by the set's whole length, so the scenery never runs out.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <vector>

namespace engine {
class World;
}

namespace scenes {

class KickScenery : public engine::Component {
public:
    engine::Ref<engine::Transform> Target;      // the player
    std::vector<engine::Ref<engine::Transform>> Items;
    float Span = 600;    // the set's length along z
    float Behind = 60;   // an item this far behind the player (+z) moves ahead

protected:
    void LateUpdate() override;
};

// The scenery beside the field, from just behind `target` along -z and following it, under "Scenery".
KickScenery& BuildKickScenery(engine::World& world, engine::Transform& target);

}  // namespace scenes
