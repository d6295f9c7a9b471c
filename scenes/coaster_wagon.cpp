#include "scenes/coaster_wagon.h"

#include "engine/anim/particle_system.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/path/path_creator.h"
#include "ride/wagon.h"
#include "ride/wagon_part.h"
#include "scenes/coaster_track.h"
#include "scenes/shapes.h"

#include <string>

namespace scenes {

namespace {

constexpr float HalfLength = 1.3f;
// An extra car: the first sits 3.2 behind the wagon, each next 1.8 further; a car reaches 0.75 behind its origin.
constexpr float FirstCar = 3.2f;
constexpr float CarSpacing = 1.8f;
constexpr float CarTail = 0.75f;

void Wheels(engine::World& world, engine::Transform& car) {
    int index = 0;
    for (const float x : {-0.8f, 0.8f}) {
        for (const float z : {-0.9f, 0.9f}) {
            ShapeLook wheel;
            wheel.shape = engine::Shape::Cylinder;
            wheel.size = {0.42f, 0.16f, 0.42f};
            wheel.position = {x, 0.21f, z};
            wheel.rotation = engine::Euler(0, 0, 90);  // the axle along x
            wheel.color = Rgb(30, 30, 35);
            MakeShape(world, "Wheel" + std::to_string(index++), &car, wheel);
        }
    }
}

// A cushion whose top is the seat's origin: the passenger sits there, facing the wagon's front.
engine::Transform& Seat(engine::World& world, engine::Transform& car, const char* name, glm::vec3 at) {
    ShapeLook cushion;
    cushion.size = {0.6f, 0.12f, 0.6f};
    cushion.center = {0, -0.06f, 0};
    cushion.position = at;
    cushion.color = Rgb(50, 45, 60);
    return MakeShape(world, name, &car, cushion).transform();
}

}  // namespace

CoasterWagonRig BuildCoasterWagon(engine::World& world, const std::string& name, engine::PathCreator& track,
                                  WagonPart& carTemplate, glm::vec4 color) {
    engine::SceneObject& object = world.CreateObject(name);
    Wagon& wagon = object.AddComponent<Wagon>();
    wagon.pathCreator = engine::Ref<engine::PathCreator>(track);
    wagon.WagonPartTemplate = engine::Ref<WagonPart>(carTemplate);

    engine::Transform& car = object.transform();
    ShapeLook shell;
    shell.size = {1.6f, 0.7f, 2 * HalfLength};
    shell.center = {0, 0.55f, 0};
    shell.color = color;
    MakeShape(world, "Body", &car, shell);
    ShapeLook nose;
    nose.size = {1.5f, 0.45f, 0.3f};
    nose.position = {0, 0.55f, CoasterWagonNose - 0.15f};
    nose.color = Rgb(250, 210, 40);
    MakeShape(world, "Nose", &car, nose);
    ShapeLook bar;
    bar.size = {1.5f, 0.08f, 0.08f};
    bar.position = {0, 1.35f, 0.35f};  // the safety bar in front of the seats
    bar.color = Rgb(200, 200, 210);
    MakeShape(world, "SafetyBar", &car, bar);
    Wheels(world, car);
    wagon.FirstSeats.emplace_back(Seat(world, car, "SeatL", {-0.4f, 0.9f, -0.2f}));
    wagon.FirstSeats.emplace_back(Seat(world, car, "SeatR", {0.4f, 0.9f, -0.2f}));

    // Streams back from the tail once the taps have sped the ride up.
    engine::SceneObject& trail = world.CreateObject("SpeedParticle", &car);
    trail.transform().SetLocalPosition({0, 0.5f, -HalfLength - 0.1f});
    trail.transform().SetLocalRotation(engine::Euler(0, 180, 0));
    auto& particles = trail.AddComponent<engine::ParticleSystem>();
    particles.emissionRate = 40;
    particles.startLifetime = 0.35f;
    particles.startSize = 0.15f;
    particles.startColor = Rgb(170, 225, 255);
    particles.coneAngle = 12;
    trail.SetActive(false);
    wagon.SpeedParticle = engine::Ref<engine::ParticleSystem>(particles);

    // Behind and above the seats, looking down the track over the wagon's nose.
    engine::SceneObject& fpsCam = world.CreateObject("FpsCam", &car);
    fpsCam.transform().SetLocalPosition({0, 2.6f, -3.8f});
    fpsCam.transform().SetLocalRotation(engine::Euler(14, 0, 0));
    return {wagon, fpsCam.transform()};
}

void PlaceOnTrack(Wagon& wagon, float distance) {
    wagon.distanceTravelled = distance;
    if (!wagon.pathCreator) return;  // the wagon itself reports a missing path when it needs one
    const engine::BezierPath& path = wagon.pathCreator->path;
    wagon.transform().SetPositionAndRotation(RailPoint(path, distance),
                                             path.GetRotationAtDistance(distance, engine::EndOfPathInstruction::Loop));
}

float TrainTail(int cars) {
    if (cars <= 0) return HalfLength;
    return FirstCar + CarSpacing * static_cast<float>(cars - 1) + CarTail;
}

}  // namespace scenes
