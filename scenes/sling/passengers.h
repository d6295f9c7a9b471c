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

// Every passenger's scene object has this name.
inline constexpr const char* PassengerName = "Passenger";

// Idle until the float "Input" rises: from the first tap a cheer ("Cheer"), stronger at 0.5 ("Excited") and
// wildest from 0.9 ("Thrilled"); the trigger "Fall" flails, the trigger "HitGround" lands, and the level's
// end's triggers (celebration.h) set them jumping for joy or slumping. The clips move the children "Body",
// "Body/ArmL" and "Body/ArmR" only, never the passenger's own transform, which its seat and its landing own.
// `tempo` scales the pace.
std::shared_ptr<const engine::AnimatorController> MakePassengerController(float tempo);

// The templates, each a different shape, size and colour, all named PassengerName; the wagons seat clones of them.
std::vector<engine::Ref<Npc>> BuildPassengerTemplates(engine::World& world);

}  // namespace scenes
