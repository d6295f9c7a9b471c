#include "scenes/sling/landing.h"

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "scenes/shared/shapes.h"
#include "scenes/sling/solid_after_knock.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <string>
#include <utility>

namespace scenes {

namespace {

constexpr const char* GroundTag = "Ground";
constexpr const char* CrashableTag = "CrashableObjects";

// The thrown wagon's path, measured: y = rampEnd.y + Rise * d - Drop * d^2 / f^2 at d units beyond the ramp's
// end, where f (1 .. MaxThrowFactor) is how much harder than the plain throw it was thrown (speed, Roller,
// taps); it drifts DriftPerUnit towards -z as it goes. A plain throw peaks some 13 units on and 7 above the
// ramp's end and lands some 30 units on; the hardest some 75 units on.
constexpr float Rise = 1.067f;
constexpr float Drop = 0.0401f;
constexpr float DriftPerUnit = -0.033f;
constexpr float MaxThrowFactor = 1.6f;

// Where a plain throw comes down (30) to where the hardest does (70), a chest every 8 units.
constexpr int ChestCount = 6;
constexpr float FirstChestAt = 30;
constexpr float ChestSpacing = 8;

float PathHeight(float rampY, float d, float f) { return rampY + Rise * d - Drop * d * d / (f * f); }

class CrateMaker {
public:
    CrateMaker(engine::World& world, engine::Transform& parent, const CrateWall& wall, std::string prefix = "Crate")
        : world(world), parent(parent), wall(wall), prefix(std::move(prefix)) {}

    void At(glm::vec3 position) {
        const float shades[] = {1.0f, 0.85f, 1.12f};
        ShapeLook crate;
        crate.size = glm::vec3(wall.crateSize);
        crate.position = position;
        const glm::vec4 tint = wall.color * shades[index % 3];
        crate.color = {std::min(tint.r, 1.0f), std::min(tint.g, 1.0f), std::min(tint.b, 1.0f), 1};
        engine::SceneObject& object = MakeSolidBox(world, prefix + std::to_string(index++), &parent, crate);
        object.SetTag(CrashableTag);
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetMass(0.5f);
        // Rough wood on sand: a knocked crate skids to a stop within a metre or two instead of gliding on.
        body.SetFriction(1.5f);
        body.SetKinematic(true);
        body.SetEnabled(false);  // off before it is ever added: SolidAfterKnock keeps a standing crate's body off
        object.AddComponent<SolidAfterKnock>();
    }

private:
    engine::World& world;
    engine::Transform& parent;
    const CrateWall& wall;
    std::string prefix;
    int index = 0;
};

// A wall across the flight line `d` beyond the ramp's end, covering every height a flight passes it at (from
// the plain throw's to the hardest's, or from the field where the plain throw has come down already), a little
// more above and below: whatever the throw, the wagon crashes through it.
void BuildWall(CrateMaker& crates, glm::vec3 rampEnd, const CrateWall& wall, float d) {
    const float spacing = wall.crateSize * 1.02f;  // a hair apart: neighbours never start out pressed together
    const float weakest = PathHeight(rampEnd.y, d, 1);
    const float hardest = PathHeight(rampEnd.y, d, MaxThrowFactor);
    const float bottom = std::max(wall.crateSize / 2, weakest - 1.5f);
    const float top = std::max(bottom, hardest + 1.5f);
    const int rows = 1 + static_cast<int>((top - bottom) / spacing);
    const float x = rampEnd.x - d;
    const float z = rampEnd.z + DriftPerUnit * d;
    for (int row = 0; row < rows; ++row) {
        const float y = bottom + spacing * static_cast<float>(row);
        const float offset = wall.pattern == 2 && row % 2 == 1 ? spacing / 2 : 0;
        for (int k = 0; k < wall.width; ++k) {
            if (wall.pattern == 1 && (row + k) % 2 == 1) continue;
            const float across = (static_cast<float>(k) - static_cast<float>(wall.width - 1) / 2) * spacing + offset;
            crates.At({x, y, z + across});
        }
    }
}

// A chest on the field `d` beyond the ramp's end, brimming with gold: every coin in it is a crashable prop
// that pays. The chest itself is scenery the wagon passes through. It sits square on the flight line: a thrown
// wagon tumbling through the walls comes down up to some 3 units to either side of it, and the coins reach
// across that.
void BuildChest(engine::World& world, CrateMaker& coins, glm::vec3 rampEnd, float d) {
    const glm::vec3 at{rampEnd.x - d, 0, rampEnd.z};
    engine::SceneObject& chest = world.CreateObject("TreasureChest");
    chest.transform().SetPosition(at);
    const glm::vec4 wood = Rgb(120, 70, 30);
    MakeShape(world, "ChestBody", &chest.transform(), {.size = {3.2f, 1.4f, 3.4f}, .color = wood, .position = {0, 0.7f, 0}});
    MakeShape(world, "ChestLid", &chest.transform(),
              {.size = {3.3f, 0.4f, 3.5f}, .color = Rgb(150, 90, 40), .position = {-1.4f, 2.2f, 0},
               .rotation = engine::Euler(0, 0, 70)});
    MakeShape(world, "ChestBand", &chest.transform(),
              {.size = {3.3f, 0.25f, 3.5f}, .color = Rgb(230, 190, 60), .position = {0, 1.2f, 0}});
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k) {
            coins.At(at + glm::vec3(-1.05f + 0.7f * static_cast<float>(i), 1.7f, -1.2f + 0.8f * static_cast<float>(k)));
        }
    }
}

}  // namespace

engine::SceneObject& BuildLanding(engine::World& world, glm::vec3 rampEnd, const CrateWall& wall) {
    // The wagon comes down some 30 units beyond the ramp's end, in the middle of the field.
    ShapeLook field;
    field.size = {140, 1, 80};
    field.position = {rampEnd.x - 65, -0.5f, rampEnd.z};
    field.color = Rgb(225, 200, 130);
    field.castsShadow = false;
    MakeSolidBox(world, "LandingField", nullptr, field).SetTag(GroundTag);

    // Knocked crates fly up to some 400 units from the walls; off the field they land here, not in the void.
    // Untagged, flush with the scenery's grass and, under the field, inside it: only the field ends a flight.
    engine::SceneObject& catcher = world.CreateObject("CrateCatcher");
    catcher.transform().SetLocalPosition({rampEnd.x - 11, -0.55f, rampEnd.z});
    catcher.AddComponent<engine::BoxCollider>().size = {1200, 1, 1200};

    engine::SceneObject& props = world.CreateObject("Crashables");
    CrateMaker crates(world, props.transform(), wall);
    const int count = std::max(1, wall.count);
    for (int i = 0; i < count; ++i) {
        // From just beyond the ramp to where the hardest throw comes down.
        const float d = wall.firstAt + (wall.lastAt - wall.firstAt) * static_cast<float>(i) / static_cast<float>(std::max(1, count - 1));
        BuildWall(crates, rampEnd, wall, d);
    }
    if (wall.chest) {
        CrateWall gold = wall;
        gold.crateSize = 0.6f;
        gold.color = Rgb(250, 205, 40);
        CrateMaker coins(world, props.transform(), gold, "ChestCoin");
        // A row of chests from where a plain throw comes down to where the hardest does, so that a throw lands
        // in or beside one whatever the taps and upgrades made of it.
        for (int i = 0; i < ChestCount; ++i) {
            BuildChest(world, coins, rampEnd, FirstChestAt + ChestSpacing * static_cast<float>(i));
        }
    }
    return props;
}

}  // namespace scenes
