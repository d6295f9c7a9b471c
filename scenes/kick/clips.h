// The animator controllers of the kick-and-fall scene: the kicker's eight kicks, the fallers' flights and
// landings, and the box prop's wobble. Built once per call; an animator shares its controller read-only.
#pragma once

#include "engine/anim/animator_controller.h"

#include <memory>

namespace scenes {

// The kicker's clip event that hands the kick over to the fallers (KickForceRelay).
inline constexpr const char* HandOverKickEvent = "HandOverKick";

// "Idle", then "Kick11" to "Kick18" chosen by the int "KickNumber" when the trigger "Kick" is set, back to
// "Idle" at the clip's end. Each kick clip turns "RightLeg" and fires HandOverKick at the foot's contact
// and "OnAnimationEnd" at its end.
std::shared_ptr<const engine::AnimatorController> MakeKickerController();
// The falling player: "Idle", "Fall0" to "Fall8" chosen by the int "FallNumber" on the trigger "Fall", and
// "Land" on the trigger "HitGround" from any state. Clips turn "ArmL", "ArmR", "LegL", "LegR" and the
// animator's own object.
std::shared_ptr<const engine::AnimatorController> MakeFallerController();
// The rival: "Idle", "Fall" on the trigger "Fall", "Land" on "HitGround".
std::shared_ptr<const engine::AnimatorController> MakeRivalController();
// The box prop: one looping state that lifts and tilts "Lid".
std::shared_ptr<const engine::AnimatorController> MakeKickBoxController();

}  // namespace scenes
