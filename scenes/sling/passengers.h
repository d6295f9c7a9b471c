// The slingshot game's passengers: three kinds of rider as dormant templates, each with an animator that
// waves when excited and flails and lands when thrown out.
#pragma once

#include "engine/core/object.h"

#include <memory>
#include <vector>

class Npc;

namespace engine {
class AnimatorController;
class World;
}  // namespace engine

namespace scenes {

// Idle until the float "Input" passes 0.5, then an arm wave ("Excited"); the trigger "Fall" flails, the
// trigger "HitGround" lands. The clips move the children "Body", "Body/ArmL" and "Body/ArmR" only, never
// the passenger's own transform, which its seat and its landing tweens own. `tempo` scales the pace.
std::shared_ptr<const engine::AnimatorController> MakePassengerController(float tempo);

// The templates, each a different shape, size and colour; the wagons seat clones of them.
std::vector<engine::Ref<Npc>> BuildPassengerTemplates(engine::World& world);

}  // namespace scenes
