// The body both games' wagons are built from: the shell with its nose, and what rides on it (wheels, two seats
// side by side, the speed trail); the extra cars take the same wheels and seats.
#pragma once

#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <utility>
#include <vector>

namespace engine {
class ParticleSystem;
class World;
}  // namespace engine

namespace scenes {

// What the games' wagons differ in: the shell's colour and how the nose's bumper sits at the front.
struct WagonShellLook {
    glm::vec4 color;
    float noseDepth;  // along the wagon
    float noseZ;      // the bumper's middle, ahead of the wagon's origin
};

struct WagonFittings {
    std::vector<engine::Ref<engine::Transform>> seats;  // left, then right
    engine::ParticleSystem& speedParticle;              // its object starts inactive
    engine::Transform& fpsCam;                          // the camera's riding pose
};

// Where the riding camera sits on the wagon, looking down `pitch` degrees past the nose.
struct FpsCamPose {
    glm::vec3 position;
    float pitch;
};

// The shell's "Body" and "Nose" under `car`, a wagon 2.6 long whose origin sits on the rails between its wheels.
void BuildWagonShell(engine::World& world, engine::Transform& car, const WagonShellLook& look);

// The wagon's wheels, its "SeatL" and "SeatR" in `seatColor`, its "SpeedParticle" streaming back from the tail
// and its "FpsCam".
WagonFittings BuildWagonFittings(engine::World& world, engine::Transform& car, glm::vec4 seatColor, FpsCamPose cam);

// The same on `wagon`'s object, handed to the wagon (either game's: both take FirstSeats and SpeedParticle);
// answers the camera's pose.
template <class WagonType>
engine::Transform& FitWagon(engine::World& world, WagonType& wagon, glm::vec4 seatColor, FpsCamPose cam) {
    WagonFittings fittings = BuildWagonFittings(world, wagon.transform(), seatColor, cam);
    wagon.FirstSeats = std::move(fittings.seats);
    wagon.SpeedParticle = engine::Ref<engine::ParticleSystem>(fittings.speedParticle);
    return fittings.fpsCam;
}

// Four wheels "Wheel0".."Wheel3" at (±halfWidth, ±halfLength), their axles along x.
void BuildWheels(engine::World& world, engine::Transform& car, float halfWidth, float halfLength);

// A cushion whose top is the seat's origin: the passenger sits there, facing the car's front.
engine::Transform& BuildSeat(engine::World& world, engine::Transform& car, const char* name, glm::vec3 at,
                             glm::vec4 color);

}  // namespace scenes
