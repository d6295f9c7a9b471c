#include "scenes/sling/landing.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "scenes/shared/shapes.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <string>

namespace scenes {

namespace {

constexpr const char* GroundTag = "Ground";
constexpr const char* CrashableTag = "CrashableObjects";

constexpr float CrateSize = 1.15f;
constexpr float CrateSpacing = 1.17f;  // a hair apart: neighbours never start out pressed together
constexpr int BarHalf = 2;             // bar crates each side of the middle one
// The towers stand beyond the reach of the wagon's crash sensor (radius 2.2 around the body's middle, which
// drifts up to 0.5 towards -z by the gates) and are plain scenery: untagged, one solid box each, drawn as a
// stack of crates. Only the bars are crashable.
constexpr float TowerOffset = CrateSpacing * (BarHalf + 1);

// A gate across the flight line: `along` beyond the ramp's end, its bar's underside `barBottom` above the
// ramp's end and its middle `across` towards +z of it. The wagon peaks some 12 units on and 7 above the ramp's
// end and lands some 30 units on; each bar lies just over the highest its roof gets under the bar, close
// enough for the sensor to knock the bar's crates well before the roof is there. A knocked crate rises at
// least as fast as it moves sideways, so it never meets the wagon below it and comes down more than a second
// after the wagon has landed, some 20 units further on; nothing stands where the wagon lands. Every knocked
// crate pays a coin: the two gates on the way down sit on the wagon's sideways drift, so all five of their
// crates are in reach (the first two reach four each), some 18 coins a ride.
struct Gate {
    float along;
    float barBottom;
    float across;
};
constexpr Gate Gates[] = {{9, 8.3f, 0}, {13, 8.85f, 0}, {17, 8.15f, -0.6f}, {21, 6.45f, -0.7f}};

class CrateMaker {
public:
    CrateMaker(engine::World& world, engine::Transform& parent) : world(world), parent(parent) {}

    void At(glm::vec3 position) {
        const glm::vec4 colors[] = {Rgb(180, 110, 50), Rgb(150, 90, 40), Rgb(200, 140, 70)};
        ShapeLook crate;
        crate.size = glm::vec3(CrateSize);
        crate.position = position;
        crate.color = colors[index % 3];
        engine::SceneObject& object = MakeSolidBox(world, "Crate" + std::to_string(index++), &parent, crate);
        object.SetTag(CrashableTag);
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetMass(0.5f);
        body.SetKinematic(true);
    }

private:
    engine::World& world;
    engine::Transform& parent;
    int index = 0;
};

// A stack of crates from the field up to `top` (the middle of its highest crate), at least CrateSpacing apart.
void BuildTower(engine::World& world, engine::Transform& parent, const std::string& name, glm::vec3 foot, float top) {
    engine::SceneObject& tower = world.CreateObject(name, &parent);
    tower.transform().SetLocalPosition(foot);
    auto& box = tower.AddComponent<engine::BoxCollider>();
    box.size = {CrateSize, top + CrateSize / 2, CrateSize};
    box.center = {0, box.size.y / 2, 0};
    const float bottom = CrateSize / 2;
    const int gaps = std::max(1, static_cast<int>((top - bottom) / CrateSpacing));
    const float step = (top - bottom) / static_cast<float>(gaps);
    for (int level = 0; level <= gaps; ++level) {
        ShapeLook crate;
        crate.size = glm::vec3(CrateSize);
        crate.position = {0, bottom + step * static_cast<float>(level), 0};
        crate.color = level % 2 == 0 ? Rgb(160, 100, 45) : Rgb(190, 125, 60);
        MakeShape(world, "Box" + std::to_string(level), &tower.transform(), crate);
    }
}

// A bar of crashable crates between two towers standing on the field, level with the towers' top crates.
void BuildGate(engine::World& world, CrateMaker& crates, engine::Transform& towers, glm::vec3 rampEnd,
               const Gate& gate) {
    const float x = rampEnd.x - gate.along;
    const float z = rampEnd.z + gate.across;
    const float top = rampEnd.y + gate.barBottom + CrateSize / 2;
    for (int k = -BarHalf; k <= BarHalf; ++k) crates.At({x, top, z + CrateSpacing * static_cast<float>(k)});
    for (const float side : {-TowerOffset, TowerOffset}) {
        const std::string name = "Tower" + std::to_string(towers.childCount());
        BuildTower(world, towers, name, {x, 0, z + side}, top);
    }
}

}  // namespace

engine::SceneObject& BuildLanding(engine::World& world, glm::vec3 rampEnd) {
    // The wagon comes down some 30 units beyond the ramp's end, in the middle of the field.
    ShapeLook field;
    field.size = {140, 1, 80};
    field.position = {rampEnd.x - 65, -0.5f, rampEnd.z};
    field.color = Rgb(225, 200, 130);
    MakeSolidBox(world, "LandingField", nullptr, field).SetTag(GroundTag);

    // Knocked crates fly up to some 100 units from the gates; off the field they land here, not in the void.
    // Untagged, flush with the scenery's grass and, under the field, inside it: only the field ends a flight.
    engine::SceneObject& catcher = world.CreateObject("CrateCatcher");
    catcher.transform().SetLocalPosition({rampEnd.x - 11, -0.55f, rampEnd.z});
    catcher.AddComponent<engine::BoxCollider>().size = {400, 1, 400};

    engine::SceneObject& props = world.CreateObject("Crashables");
    engine::SceneObject& towers = world.CreateObject("GateTowers");
    CrateMaker crates(world, props.transform());
    for (const Gate& gate : Gates) BuildGate(world, crates, towers.transform(), rampEnd, gate);
    return props;
}

}  // namespace scenes
