/*
 * Builds a wagon and a template car out of boxes and cylinders, with the measures written out
 * here. Wheels and Seat serve both builders and parent their shapes to the car passed in, so these
 * move with it. BuildWagon also adds the physics body, ride components, tail trail and riding
 * camera, and stores the seats, trail and template on the WagonAnimVersion it returns. The
 * template has to exist before BuildWagon is called.
 */
#include "scenes/sling_wagon.h"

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
#include "scenes/shapes.h"

#include <glm/vec4.hpp>

#include <string>
#include <utility>

namespace scenes {

namespace {

// Places four wheels at the corners of a rectangle around the car's origin. As z runs inside x,
// they are numbered left rear, left front, right rear, right front.
void Wheels(engine::World& world, engine::Transform& car, float halfWidth, float halfLength) {
    int index = 0;
    for (const float x : {-halfWidth, halfWidth}) {
        for (const float z : {-halfLength, halfLength}) {
            ShapeLook wheel;
            wheel.shape = engine::Shape::Cylinder;
            wheel.size = {0.42f, 0.16f, 0.42f};
            // 0.21 is half the 0.42 diameter, so the wheels touch the car's y = 0.
            wheel.position = {x, 0.21f, z};
            wheel.rotation = engine::Euler(0, 0, 90);  // the axle along x
            wheel.color = Rgb(30, 30, 35);
            MakeShape(world, "Wheel" + std::to_string(index++), &car, wheel);
        }
    }
}

// A seat is a cushion whose top is the seat's origin: the passenger sits there, facing the car's front.
engine::Transform& Seat(engine::World& world, engine::Transform& car, const char* name, glm::vec3 at) {
    ShapeLook cushion;
    cushion.size = {0.6f, 0.12f, 0.6f};
    // Dropped by half the 0.12 thickness, which puts the top face at the seat's y = 0.
    cushion.center = {0, -0.06f, 0};
    cushion.position = at;
    cushion.color = Rgb(60, 40, 35);
    return MakeShape(world, name, &car, cushion).transform();
}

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
    coupling.size = {0.2f, 0.15f, 0.5f};
    coupling.position = {0, 0.35f, 0.95f};
    coupling.color = Rgb(70, 70, 75);
    MakeShape(world, "Coupling", &car.transform(), coupling);
    Wheels(world, car.transform(), 0.75f, 0.5f);
    // The seat origins at y 0.8 match the top of the body, 0.5 + 0.3. At x 0.36 either way, the
    // 0.6 wide cushions leave a 0.12 gap between them.
    part.Seats.emplace_back(Seat(world, car.transform(), "SeatL", {-0.36f, 0.8f, 0}));
    part.Seats.emplace_back(Seat(world, car.transform(), "SeatR", {0.36f, 0.8f, 0}));
    return part;
}

WagonRig BuildWagon(engine::World& world, engine::Transform& startPoint, WagonPart& carTemplate,
                    std::shared_ptr<const engine::AnimatorController> ride, glm::vec3 position, glm::quat rotation) {
    engine::SceneObject& object = world.CreateObject("Wagon");
    object.transform().SetPositionAndRotation(position, rotation);

    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetMass(1);
    // While kinematic, the body takes no push from gravity or contacts, which leaves the pose to
    // whatever moves the transform.
    body.SetKinematic(true);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = {1.6f, 1.2f, 2.6f};
    box.center = {0, 0.6f, 0};
    auto& crashSensor = object.AddComponent<engine::SphereCollider>();
    crashSensor.isTrigger = true;
    crashSensor.radius = 2.2f;
    crashSensor.center = {0, 0.6f, 0};
    // The pointer is moved out of ride, so ride must not be used below.
    object.AddComponent<engine::Animator>().SetController(std::move(ride));
    object.AddComponent<WagonFallDown>();
    WagonAnimVersion& wagon = object.AddComponent<WagonAnimVersion>();
    wagon.StartPoint = engine::Ref<engine::Transform>(startPoint);
    wagon.WagonPartTemplate = engine::Ref<WagonPart>(carTemplate);

    engine::Transform& car = object.transform();
    ShapeLook shell;
    shell.size = {1.6f, 0.7f, 2.6f};
    shell.center = {0, 0.55f, 0};
    shell.color = Rgb(215, 35, 45);
    MakeShape(world, "Body", &car, shell);
    ShapeLook nose;
    nose.size = {1.5f, 0.45f, 0.35f};
    // The nose runs from z 1.225 to 1.575, overlapping the shell's front at 1.3 and sticking out
    // past the collision box, which ends there too.
    nose.position = {0, 0.55f, 1.4f};
    nose.color = Rgb(250, 210, 40);
    MakeShape(world, "Nose", &car, nose);
    Wheels(world, car, 0.8f, 0.9f);
    wagon.FirstSeats.emplace_back(Seat(world, car, "SeatL", {-0.4f, 0.9f, -0.2f}));
    wagon.FirstSeats.emplace_back(Seat(world, car, "SeatR", {0.4f, 0.9f, -0.2f}));

    // Streams back from the tail once the taps have sped the ride up.
    engine::SceneObject& trail = world.CreateObject("SpeedParticle", &car);
    trail.transform().SetLocalPosition({0, 0.5f, -1.4f});
    trail.transform().SetLocalRotation(engine::Euler(0, 180, 0));
    auto& particles = trail.AddComponent<engine::ParticleSystem>();
    particles.emissionRate = 40;
    particles.startLifetime = 0.35f;
    particles.startSize = 0.15f;
    particles.startColor = Rgb(170, 225, 255);
    particles.coneAngle = 12;
    trail.SetActive(false);
    wagon.SpeedParticle = engine::Ref<engine::ParticleSystem>(particles);

    // Behind and above the seats (and the cars the upgrade adds), looking down the track.
    engine::SceneObject& fpsCam = world.CreateObject("FpsCam", &car);
    fpsCam.transform().SetLocalPosition({0, 2.9f, -4.6f});
    // Pitched 16 degrees down from a height of 2.9, the centre of the view meets y = 0 about 10.1
    // ahead of the camera, some 5.5 in front of the wagon's origin.
    fpsCam.transform().SetLocalRotation(engine::Euler(16, 0, 0));
    return {wagon, fpsCam.transform()};
}

}  // namespace scenes
