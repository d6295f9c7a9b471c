#include "scenes/kick/ground.h"

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "fall/crashable_object.h"
#include "scenes/shared/shapes.h"

#include <array>
#include <string>

namespace scenes {

namespace {
// Thick, so that a character pushed down at well over 100 units per second cannot pass it in one step.
constexpr float GroundThickness = 40;
// The meadow round the field: wide and long enough that its edges lie beyond the camera's far plane.
constexpr float MeadowSize = 2400;
constexpr int PropCount = 48;
constexpr float PropSpacing = 11;
// A hair above the ground: a resting prop would otherwise overlap it for ever.
constexpr float PropLift = 0.05f;
}  // namespace

engine::SceneObject& BuildKickGround(engine::World& world) {
    const glm::vec3 size{GroundWidth, GroundThickness, GroundLength};
    engine::SceneObject& ground =
        MakeSolidBox(world, "Ground", nullptr,
                     {.size = size,
                      .color = {0.45f, 0.75f, 0.35f, 1},
                      .position = {GroundMiddleX, -GroundThickness / 2, GroundStartZ - GroundLength / 2},
                      .castsShadow = false});
    ground.SetTag("Ground");
    MakeShape(world, "Meadow", nullptr,
              {.size = {MeadowSize, 0.1f, GroundLength + MeadowSize},
               .color = {0.38f, 0.64f, 0.3f, 1},
               .position = {GroundMiddleX, -0.3f, GroundStartZ - GroundLength / 2},
               .castsShadow = false});
    return ground;
}

engine::SceneObject& BuildCrashableProp(engine::World& world, engine::Transform* parent, glm::vec3 groundPoint,
                                        glm::vec3 size, glm::vec4 colour) {
    engine::SceneObject& prop =
        MakeShape(world, "CrashableProp", parent,
                  {.size = size, .color = colour, .position = groundPoint + glm::vec3(0, size.y / 2 + PropLift, 0)});
    prop.SetTag("CrashableObjects");
    auto& body = prop.AddComponent<engine::Rigidbody>();
    body.SetMass(2);
    body.SetKinematic(true);
    auto& trigger = prop.AddComponent<engine::BoxCollider>();
    trigger.size = size;
    trigger.isTrigger = true;
    prop.AddComponent<CrashableObject>();
    return prop;
}

engine::SceneObject& BuildCrashableProps(engine::World& world, float fromZ) {
    engine::SceneObject& props = world.CreateObject("CrashableProps");
    // On and around both flight lines (the player's at x 0, the rival's at x 4), stacked crates and towers.
    constexpr std::array<float, 5> lanes{0, 4, -1.5f, 5.5f, 2};
    constexpr std::array<glm::vec4, 5> colours{glm::vec4{0.95f, 0.55f, 0.15f, 1}, glm::vec4{0.6f, 0.3f, 0.8f, 1},
                                               glm::vec4{0.95f, 0.85f, 0.2f, 1}, glm::vec4{0.2f, 0.7f, 0.8f, 1},
                                               glm::vec4{0.9f, 0.3f, 0.5f, 1}};
    for (int i = 0; i < PropCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const float z = fromZ - PropSpacing * static_cast<float>(i);
        const float height = 1.2f + static_cast<float>((i * 7) % 5) * 0.6f;
        const float width = 1.2f + static_cast<float>((i * 3) % 4) * 0.3f;
        BuildCrashableProp(world, &props.transform(), {lanes[at % lanes.size()], 0, z}, {width, height, width},
                           colours[(at * 2) % colours.size()]);
    }
    return props;
}

}  // namespace scenes
