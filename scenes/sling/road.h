// The ride of the slingshot game: the road's path, the ride clip baked from it, and the visible track.
#pragma once

#include "engine/path/bezier_path.h"

#include <memory>

namespace engine {
class AnimatorController;
class World;
}  // namespace engine

namespace scenes {

// Seconds the ride takes at playback speed 1.
inline constexpr float RideSeconds = 14;

// In world space: from the start marker just ahead of the sling, over hills and through turns towards
// world -x, then up a last ramp that leaves the wagon pointing along -x and upwards.
// `variant` (any int) picks how high the hills are and how wide the turns; the start and the ramp at the end are
// the same in every variant, so the throw leaves from the same place.
engine::BezierPath MakeSlingRoad(int variant = 0);

// The wagon's controller: one state, "Ride", that plays the road once (world poses of the animator's own
// object) and calls "OnAnimFinish" on its last frame.
std::shared_ptr<const engine::AnimatorController> MakeRideController(const engine::BezierPath& road);
// The same for MakeSlingRoad(variant), made once per process for each road shape: it never changes once made.
std::shared_ptr<const engine::AnimatorController> SlingRideController(int variant);

// A few dozen thin boxes along the road, with pillars down to the ground. The deck near the sling is solid,
// so a wagon that failed its launch stops against it instead of driving through; the ride never touches it
// (the riding wagon has no colliders on), and the rest is visual only, so the thrown wagon never catches on
// its own track.
void BuildRoadVisual(engine::World& world, const engine::BezierPath& road);

}  // namespace scenes
