// The roller-coaster game's launcher at the station: two posts ahead of the waiting wagon, one either side of
// the rails, and elastic bands from their tips to a pouch across the wagon's nose. The launcher draws the
// pouch back with the wagon, so the bands stretch with the pull, and springs it back on the release.
#pragma once

class Wagon;

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace scenes {

// Stands the posts by `wagon` where it waits now; returns the pouch for the launcher to move.
engine::Transform& BuildLaunchPosts(engine::World& world, const Wagon& wagon);

}  // namespace scenes
