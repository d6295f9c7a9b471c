/*
 * Builds scenery out of coloured shapes without colliders. BuildAreaTemplates calls the three area
 * functions; each gets its template from Ground and adds its own props as children. BuildHorizon
 * makes a live object instead and places its parts relative to the field's centre. Positions come
 * from fixed tables and index arithmetic, so the same arguments give the same layout. The tint
 * reaches the ground, meadow and hills, not the props.
 */
#include "scenes/sling/areas.h"

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "scenes/shared/shapes.h"

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <string>

namespace scenes {

namespace {

constexpr float AreaWidth = 80;      // along z, centred on the row
constexpr float ClearHalfWidth = 14;  // the road's turns stay within |z| < 12: scenery keeps out

engine::SceneObject& Ground(engine::World& world, const char* name, glm::vec4 color, glm::vec4 tint) {
    engine::SceneObject& area = world.CreateTemplate(name);
    ShapeLook ground;
    ground.size = {AreaLength, 0.2f, AreaWidth};
    // Its top just under y = 0, so the sling's pad and the landing field show above it.
    ground.position = {-AreaLength / 2, -0.15f, 0};
    // A tint above 1 could push a channel past full: 190/255 times 1.5 is about 1.12 and is cut to
    // 1.
    ground.color = glm::min(color * tint, glm::vec4(1));
    ground.castsShadow = false;
    MakeShape(world, "Ground", &area.transform(), ground);
    return area;
}

void Tree(engine::World& world, engine::Transform& area, int index, glm::vec3 at, float height) {
    const std::string suffix = std::to_string(index);
    ShapeLook trunk;
    trunk.shape = engine::Shape::Cylinder;
    // The crown below spans 0.375 to 1.025 of the height, so it overlaps the trunk's top at 0.45
    // and leaves no gap.
    trunk.size = {0.5f, height * 0.45f, 0.5f};
    trunk.position = at + glm::vec3(0, trunk.size.y / 2, 0);
    trunk.color = Rgb(110, 75, 40);
    MakeShape(world, "Trunk" + suffix, &area, trunk);
    ShapeLook crown;
    crown.shape = engine::Shape::Sphere;
    crown.size = {height * 0.6f, height * 0.65f, height * 0.6f};
    crown.position = at + glm::vec3(0, height * 0.7f, 0);
    crown.color = Rgb(30, 120, 45);
    MakeShape(world, "Crown" + suffix, &area, crown);
}

engine::SceneObject& GrassArea(engine::World& world, glm::vec4 tint) {
    engine::SceneObject& area = Ground(world, "GrassArea", Rgb(95, 170, 70), tint);
    // Each |z| is at least 17, past ClearHalfWidth; the crown at z = -17 has a radius of 1.35 and
    // still ends at 15.65.
    const glm::vec3 trees[] = {{-6, 0, 20}, {-19, 0, -24}, {-30, 0, 30}, {-41, 0, -17}, {-50, 0, 22}, {-12, 0, -34}};
    int index = 0;
    for (const glm::vec3& at : trees) {
        Tree(world, area.transform(), index, at, 4.5f + static_cast<float>(index % 3));
        ++index;
    }
    return area;
}

engine::SceneObject& RockArea(engine::World& world, glm::vec4 tint) {
    engine::SceneObject& area = Ground(world, "RockArea", Rgb(150, 150, 95), tint);
    const glm::vec4 rockColors[] = {Rgb(120, 120, 125), Rgb(95, 95, 105), Rgb(140, 130, 120)};
    const glm::vec3 rocks[] = {{-4, 0, 17}, {-15, 0, -20}, {-27, 0, 26}, {-36, 0, -16}, {-47, 0, 19}, {-53, 0, -29}};
    int index = 0;
    for (const glm::vec3& at : rocks) {
        ShapeLook rock;
        rock.shape = engine::Shape::Sphere;
        const float size = 1.5f + static_cast<float>(index % 3);
        rock.size = {size * 1.3f, size * 0.7f, size};
        // The rock is 0.7 * size tall around 0.25 * size, so a tenth of its size is sunk: size 2.5
        // goes from y = -0.25 to 1.5.
        rock.position = at + glm::vec3(0, size * 0.25f, 0);
        rock.rotation = engine::Euler(0, 37.0f * static_cast<float>(index), 0);
        rock.color = rockColors[index % 3];
        MakeShape(world, "Rock" + std::to_string(index++), &area.transform(), rock);
    }
    return area;
}

engine::SceneObject& FenceArea(engine::World& world, glm::vec4 tint) {
    engine::SceneObject& area = Ground(world, "FenceArea", Rgb(130, 190, 90), tint);
    const glm::vec4 wood = Rgb(230, 225, 210);
    for (const float side : {-1.0f, 1.0f}) {
        const float z = side * (ClearHalfWidth + 4);
        const std::string sideName = side < 0 ? "Left" : "Right";
        for (const float height : {0.5f, 1.0f}) {
            ShapeLook rail;
            // As long as the piece itself, so the rails of two fenced pieces set end to end meet.
            rail.size = {AreaLength, 0.12f, 0.12f};
            rail.position = {-AreaLength / 2, height, z};
            rail.color = wood;
            MakeShape(world, "Rail" + sideName + std::to_string(static_cast<int>(height * 10)), &area.transform(), rail);
        }
        for (int post = 0; post < 8; ++post) {
            ShapeLook upright;
            upright.size = {0.2f, 1.3f, 0.2f};
            // Posts from x = -3.5 to -52.5 leave half a gap at each end, which keeps the 7 unit
            // spacing across such a seam.
            upright.position = {-3.5f - 7.0f * static_cast<float>(post), 0.65f, z};
            upright.color = wood;
            MakeShape(world, "Post" + sideName + std::to_string(post), &area.transform(), upright);
        }
    }
    // A haystack out in the meadow.
    ShapeLook hay;
    hay.shape = engine::Shape::Cylinder;
    hay.size = {2.4f, 1.6f, 2.4f};
    hay.position = {-30, 0.8f, -28};
    hay.color = Rgb(225, 190, 80);
    MakeShape(world, "Haystack", &area.transform(), hay);
    return area;
}

// The far hills: a ring around the field, far enough to sit on the horizon, close enough for the far plane.
constexpr int HillCount = 18;
constexpr float HillRing = 330;

}  // namespace

engine::SceneObject& BuildHorizon(engine::World& world, glm::vec3 field, float halfWidth, glm::vec4 groundTint) {
    engine::SceneObject& horizon = world.CreateObject("Horizon");
    // The field's height is dropped: the heights below are set against y = 0.
    horizon.transform().SetPosition({field.x, 0, field.z});
    engine::Transform& root = horizon.transform();
    // Under the areas and the field, so the ground runs on wherever the camera turns.
    ShapeLook meadow;
    // Half of 860 is 430, which is as far as the widest hill reaches: 330 plus half of 200.
    meadow.size = {2 * HillRing + 200, 0.2f, 2 * HillRing + 200};
    // Its top is at -0.25, 0.2 below the top of the areas' ground, so the two surfaces do not
    // share a plane.
    meadow.position = {0, -0.35f, 0};
    meadow.color = glm::min(Rgb(105, 165, 75) * groundTint, glm::vec4(1));
    meadow.castsShadow = false;
    MakeShape(world, "Meadow", &root, meadow);

    int tree = 0;
    for (const float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 9; ++i) {
            const float along = -70.0f + 17.0f * static_cast<float>(i) + side * 4;
            // (i * 7) % 5 runs 0, 2, 4, 1, 3, so the trees stand 5 to 9 beyond the field's edge,
            // out of line.
            const float across = side * (halfWidth + 5 + static_cast<float>((i * 7) % 5));
            Tree(world, root, tree++, {along, 0, across}, 5.0f + static_cast<float>(i % 3) * 1.5f);
        }
    }
    for (int i = 0; i < 7; ++i) {
        const float across = (static_cast<float>(i) - 3) * 11;
        Tree(world, root, tree++, {-80.0f - static_cast<float>(i % 2) * 6, 0, across}, 6.0f + static_cast<float>(i % 3));
    }

    const glm::vec4 hillColors[] = {Rgb(120, 160, 110), Rgb(135, 165, 150), Rgb(110, 145, 125)};
    for (int i = 0; i < HillCount; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / HillCount;
        const float width = 120 + 40.0f * static_cast<float>(i % 3);
        ShapeLook hill;
        hill.shape = engine::Shape::Sphere;
        // Centred on y = 0, so half of each hill is underground; heights of 50, 100 and 75 in turn
        // rise 25, 50 and 37.5.
        hill.size = {width, 50 + 25.0f * static_cast<float>((i * 5) % 3), width * 0.8f};
        hill.position = {std::cos(angle) * HillRing, 0, std::sin(angle) * HillRing};
        // Turns the hill's x axis, its width, to point away from the centre.
        hill.rotation = engine::Euler(0, -glm::degrees(angle), 0);
        hill.color = glm::min(hillColors[i % 3] * groundTint, glm::vec4(1));
        hill.castsShadow = false;  // ground too, and far off: its shadow would fill the map for nothing
        MakeShape(world, "Hill" + std::to_string(i), &root, hill);
    }
    return horizon;
}

std::vector<engine::Ref<engine::SceneObject>> BuildAreaTemplates(engine::World& world, glm::vec4 groundTint) {
    return {engine::Ref<engine::SceneObject>(GrassArea(world, groundTint)),
            engine::Ref<engine::SceneObject>(RockArea(world, groundTint)),
            engine::Ref<engine::SceneObject>(FenceArea(world, groundTint))};
}

}  // namespace scenes
