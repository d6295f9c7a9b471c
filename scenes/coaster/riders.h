// The roller-coaster game's riders: two sit side by side in every car, so their arms must stay beside them.
// Their seats are spread so two of the widest passengers keep a gap between their arms, and every clip of the
// passengers raises the arms forward, in line with the shoulder, instead of out to the side.
#pragma once

#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <memory>
#include <vector>

class Npc;

namespace engine {
class AnimatorController;
}

namespace scenes {

// The seats' distance from the car's middle line in the wagon and in the cars behind it.
inline constexpr float RiderSeatsWagon = 0.5f;
inline constexpr float RiderSeatsCar = 0.47f;

// Moves each seat of a side-by-side pair (left, then right) to `fromMiddle` either side of the car's middle.
void SpreadSeats(const std::vector<engine::Ref<engine::Transform>>& seats, float fromMiddle);

// `shared` with every arm's key turned into a forward raise of the same height: the arm stays in the plane of
// its shoulder, whatever the clip's timing and strength. Other curves, states and transitions are kept.
std::shared_ptr<const engine::AnimatorController> ArmsForward(const engine::AnimatorController& shared);

// Gives every passenger template the forward-raising version of its own controller.
void RaiseArmsForward(const std::vector<engine::Ref<Npc>>& templates);

}  // namespace scenes
