/*
 * Assembles the thrown wagon and the template for its extra cars from simple shapes, physics parts
 * and ride components. BuildCarTemplate comes first, since BuildWagon takes its result and stores
 * a reference to it on the wagon. BuildWagon puts the body, colliders and components on one
 * object, then has BuildWagonShell and FitWagon add the look, the seats and the camera. The speed
 * streaks come last because they rework the particle emitter the wagon already holds.
 */
#include "scenes/sling/wagon.h"

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "ride/wagon_anim_version.h"
#include "ride/wagon_fall_down.h"
#include "ride/wagon_part.h"
#include "scenes/shared/shapes.h"
#include "scenes/shared/wagon_body.h"
#include "scenes/sling/speed_streak.h"

#include <glm/vec4.hpp>

#include <utility>

namespace scenes {

namespace {

// The slingshot game's seats, in its wagon and its cars alike.
constexpr glm::vec4 SeatColor = Rgb(60, 40, 35);

}  // namespace

WagonPart& BuildCarTemplate(engine::World& world) {
    engine::SceneObject& car = world.CreateTemplate("WagonCar");
    WagonPart& part = car.AddComponent<WagonPart>();
    ShapeLook body;
    body.size = {1.5f, 0.6f, 1.5f};
    body.center = {0, 0.5f, 0};
    body.color = Rgb(220, 120, 30);
    MakeShape(world, "Body", &car.transform(), body);
    ShapeLook coupling;
    // The bar spans z 0.7 to 1.2 (0.95 plus or minus 0.25). The body ends at 0.75, so the bar is
    // sunk 0.05 into it and reaches 0.45 ahead.
    coupling.size = {0.2f, 0.15f, 0.5f};
    coupling.position = {0, 0.35f, 0.95f};
    coupling.color = Rgb(70, 70, 75);
    MakeShape(world, "Coupling", &car.transform(), coupling);
    BuildWheels(world, car.transform(), 0.75f, 0.5f);
    part.Seats.emplace_back(BuildSeat(world, car.transform(), "SeatL", {-0.36f, 0.8f, 0}, SeatColor));
    part.Seats.emplace_back(BuildSeat(world, car.transform(), "SeatR", {0.36f, 0.8f, 0}, SeatColor));
    return part;
}

WagonRig BuildWagon(engine::World& world, engine::Transform& startPoint, WagonPart& carTemplate,
                    std::shared_ptr<const engine::AnimatorController> ride, glm::vec3 position, glm::quat rotation) {
    engine::SceneObject& object = world.CreateObject("Wagon");
    object.transform().SetPositionAndRotation(position, rotation);

    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetMass(1);
    body.SetKinematic(true);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = {1.6f, 1.2f, 2.6f};
    box.center = {0, 0.6f, 0};
    auto& crashSensor = object.AddComponent<engine::SphereCollider>();
    crashSensor.isTrigger = true;
    // Centred like the box, whose corners lie about 1.64 from that point (half sizes 0.8, 0.6 and
    // 1.3), so this radius encloses them with some 0.56 to spare.
    crashSensor.radius = 2.2f;
    crashSensor.center = {0, 0.6f, 0};
    object.AddComponent<engine::Animator>().SetController(std::move(ride));
    object.AddComponent<WagonFallDown>();
    WagonAnimVersion& wagon = object.AddComponent<WagonAnimVersion>();
    wagon.StartPoint = engine::Ref<engine::Transform>(startPoint);
    wagon.WagonPartTemplate = engine::Ref<WagonPart>(carTemplate);

    engine::Transform& car = object.transform();
    BuildWagonShell(world, car, {Rgb(215, 35, 45), 0.35f, 1.4f});
    // High over the first car the upgrade adds, looking down the track: the wagon's passengers sit low in the
    // view, the track ahead fills the rest, and every car is below or behind the camera however long the train.
    engine::Transform& fpsCam = FitWagon(world, wagon, SeatColor, {{0, 5.4f, -5}, 20});
    // The two speeds are passed as plain numbers, so a later change to the wagon's fields does not
    // reach the streaks.
    if (wagon.SpeedParticle) MakeSpeedStreak(world, *wagon.SpeedParticle, wagon.FirstParticleSpeed, wagon.MaxParticleSpeed);
    return {wagon, fpsCam};
}

}  // namespace scenes
