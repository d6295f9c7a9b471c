// The track of the roller-coaster game: a closed loop with hills and turns, its rails and pillars, and the
// station where the ride starts and ends.
#pragma once

#include "engine/path/bezier_path.h"

#include <glm/vec3.hpp>

namespace engine {
class PathCreator;
class Transform;
class World;
}  // namespace engine

namespace scenes {

// A path-following wagon rides this far above its path (along its up axis): the rails' top.
inline constexpr float CoasterRideHeight = 2;

// In world space: from the station at the origin along +z, over three hills and around to the right, and back
// into the station from -z. The path itself runs under the rails, by CoasterRideHeight.
engine::BezierPath MakeCoasterTrack();

// The scene object "Track" holding the path.
engine::PathCreator& BuildTrack(engine::World& world, engine::BezierPath path);

// Rails (thin boxes along the path, at the wagons' wheels) with pillars down to the ground. Visual only.
void BuildTrackVisual(engine::World& world, const engine::BezierPath& path);

// The rails' top at `distance` along the path (Loop rule): where a wagon riding there stands.
glm::vec3 RailPoint(const engine::BezierPath& path, float distance);

// The marker `name` on the rails' top at `at` along the path, facing along it, with a platform on its left.
engine::Transform& BuildStation(engine::World& world, const engine::BezierPath& path, const char* name, float at);

}  // namespace scenes
