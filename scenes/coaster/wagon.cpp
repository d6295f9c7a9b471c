#include "scenes/coaster/wagon.h"

#include "engine/anim/particle_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/path/path_creator.h"
#include "ride/wagon.h"
#include "ride/wagon_part.h"
#include "scenes/coaster/riders.h"
#include "scenes/coaster/track.h"
#include "scenes/shared/shapes.h"
#include "scenes/shared/wagon_body.h"

#include <string>

namespace scenes {

namespace {

constexpr float HalfLength = 1.3f;
// An extra car: the first sits 3.2 behind the wagon, each next 1.8 further; a car reaches 0.75 behind its origin.
constexpr float FirstCar = 3.2f;
constexpr float CarSpacing = 1.8f;
constexpr float CarTail = 0.75f;

}  // namespace

CoasterWagonRig BuildCoasterWagon(engine::World& world, const std::string& name, engine::PathCreator& track,
                                  WagonPart& carTemplate, glm::vec4 color) {
    engine::SceneObject& object = world.CreateObject(name);
    Wagon& wagon = object.AddComponent<Wagon>();
    wagon.pathCreator = engine::Ref<engine::PathCreator>(track);
    wagon.WagonPartTemplate = engine::Ref<WagonPart>(carTemplate);

    engine::Transform& car = object.transform();
    BuildWagonShell(world, car, {color, 0.3f, CoasterWagonNose - 0.15f});
    ShapeLook bar;
    bar.size = {1.5f, 0.08f, 0.08f};
    bar.position = {0, 1.35f, 0.35f};  // the safety bar in front of the seats
    bar.color = Rgb(200, 200, 210);
    MakeShape(world, "SafetyBar", &car, bar);
    // Behind and above the seats, looking down the track over the wagon's nose.
    engine::Transform& fpsCam = FitWagon(world, wagon, Rgb(50, 45, 60), {{0, 2.6f, -3.8f}, 14});
    SpreadSeats(wagon.FirstSeats, RiderSeatsWagon);
    return {wagon, fpsCam};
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
