/*
 * Assembles wagons from plain shapes parented to a car's transform. BuildWagonShell makes the
 * hull, and BuildWagonFittings adds the wheels, seats, inactive trail and camera pose. BuildWheels
 * and BuildSeat can also be called alone, for a car without the rest. The offsets depend on each
 * other, so a change to the hull's size has to be carried to the seats, wheels and trail.
 */
#include "scenes/shared/wagon_body.h"

#include "engine/anim/particle_system.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "scenes/shared/shapes.h"

#include <string>
#include <utility>

namespace scenes {

namespace {

constexpr float HalfLength = 1.3f;

}  // namespace

void BuildWagonShell(engine::World& world, engine::Transform& car, const WagonShellLook& look) {
    ShapeLook shell;
    shell.size = {1.6f, 0.7f, 2 * HalfLength};
    // With its centre at 0.55 the box spans y 0.2 to 0.9, and that top is the height at which the
    // seats are placed.
    shell.center = {0, 0.55f, 0};
    shell.color = look.color;
    MakeShape(world, "Body", &car, shell);
    ShapeLook nose;
    nose.size = {1.5f, 0.45f, look.noseDepth};
    nose.position = {0, 0.55f, look.noseZ};
    nose.color = Rgb(250, 210, 40);
    MakeShape(world, "Nose", &car, nose);
}

WagonFittings BuildWagonFittings(engine::World& world, engine::Transform& car, glm::vec4 seatColor, FpsCamPose cam) {
    BuildWheels(world, car, 0.8f, 0.9f);
    std::vector<engine::Ref<engine::Transform>> seats;
    // Left goes in first: FirstSeats receives the list in this order.
    seats.emplace_back(BuildSeat(world, car, "SeatL", {-0.4f, 0.9f, -0.2f}, seatColor));
    seats.emplace_back(BuildSeat(world, car, "SeatR", {0.4f, 0.9f, -0.2f}, seatColor));

    // Streams back from the tail once the taps have sped the ride up.
    engine::SceneObject& trail = world.CreateObject("SpeedParticle", &car);
    // This is z = -1.4, 0.1 behind the shell's rear face; the half turn below points the emitter's
    // front away from the wagon.
    trail.transform().SetLocalPosition({0, 0.5f, -HalfLength - 0.1f});
    trail.transform().SetLocalRotation(engine::Euler(0, 180, 0));
    auto& particles = trail.AddComponent<engine::ParticleSystem>();
    particles.emissionRate = 40;
    particles.startLifetime = 0.35f;
    particles.startSize = 0.15f;
    particles.startColor = Rgb(170, 225, 255);
    particles.coneAngle = 12;
    trail.SetActive(false);

    engine::SceneObject& fpsCam = world.CreateObject("FpsCam", &car);
    fpsCam.transform().SetLocalPosition(cam.position);
    fpsCam.transform().SetLocalRotation(engine::Euler(cam.pitch, 0, 0));
    return {std::move(seats), particles, fpsCam.transform()};
}

void BuildWheels(engine::World& world, engine::Transform& car, float halfWidth, float halfLength) {
    // x changes slowest, so Wheel0 and Wheel1 are the rear and front at -halfWidth, Wheel2 and
    // Wheel3 those at +halfWidth.
    int index = 0;
    for (const float x : {-halfWidth, halfWidth}) {
        for (const float z : {-halfLength, halfLength}) {
            ShapeLook wheel;
            wheel.shape = engine::Shape::Cylinder;
            wheel.size = {0.42f, 0.16f, 0.42f};
            // 0.21 is half the 0.42 diameter, so the wheel's lowest point is level with the car's
            // origin.
            wheel.position = {x, 0.21f, z};
            wheel.rotation = engine::Euler(0, 0, 90);  // the axle along x
            wheel.color = Rgb(30, 30, 35);
            MakeShape(world, "Wheel" + std::to_string(index++), &car, wheel);
        }
    }
}

engine::Transform& BuildSeat(engine::World& world, engine::Transform& car, const char* name, glm::vec3 at,
                             glm::vec4 color) {
    ShapeLook cushion;
    cushion.size = {0.6f, 0.12f, 0.6f};
    // Its top stands 2 cm proud of the seat point: a seat on the body's top would otherwise share its plane.
    cushion.center = {0, -0.04f, 0};
    cushion.position = at;
    cushion.color = color;
    return MakeShape(world, name, &car, cushion).transform();
}

}  // namespace scenes
