// The roller-coaster game's wagons: a path-following car with its seats, speed trail and riding camera pose,
// placed on the rails at a distance along the track.
#pragma once

#include <glm/vec4.hpp>

#include <string>

class Wagon;
class WagonPart;

namespace engine {
class PathCreator;
class Transform;
class World;
}  // namespace engine

namespace scenes {

// How far the wagon's nose reaches ahead of its origin (which sits on the rails, between its wheels).
inline constexpr float CoasterWagonNose = 1.6f;

struct CoasterWagonRig {
    Wagon& wagon;
    engine::Transform& fpsCam;  // the camera's riding pose, a child of the wagon
};

// The wagon `name` at the scene root, riding `track` with extra cars cloned from `carTemplate`; its speed
// trail starts inactive. It stands at the origin until placed.
CoasterWagonRig BuildCoasterWagon(engine::World& world, const std::string& name, engine::PathCreator& track,
                                  WagonPart& carTemplate, glm::vec4 color);

// Sets the wagon's distanceTravelled and stands it on the rails there, facing along the track.
void PlaceOnTrack(Wagon& wagon, float distance);

// How far the train (the wagon and the cars it has or will have at `cars`) reaches behind its origin.
float TrainTail(int cars);

}  // namespace scenes
