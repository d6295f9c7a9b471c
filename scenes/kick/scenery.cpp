/*
 * Lays out two rows of scenery once, then recycles them. BuildKickScenery places the items at even
 * steps along -z and sets Span to the rows' length. LateUpdate moves an item ahead by whole Spans
 * once the target has left it more than Behind behind. Because Span equals the item count times
 * the spacing, a moved item lands exactly one step beyond the furthest one.
 */
#include "scenes/kick/scenery.h"

#include "engine/core/world.h"
#include "scenes/kick/ground.h"
#include "scenes/shared/shapes.h"

#include <cstddef>

namespace scenes {

namespace {

// PerSide times Spacing is the Span, 600 here; the even spacing across the wrap depends on that
// product.
constexpr int PerSide = 30;
constexpr float Spacing = 20;
// Out from the field's middle: the nearest rows stand on the field's edges, where a picture held upright still
// shows them.
constexpr float FirstRow = 16;
constexpr float RowDepth = 30;

engine::Transform& Tree(engine::World& world, engine::Transform& parent, int i) {
    engine::SceneObject& tree = world.CreateObject("Tree", &parent);
    // Heights cycle through 4, 5.5 and 7. The crown's centre is 1.2 above the trunk's top, less
    // than its smallest radius of 1.6, so the two always overlap.
    const float height = 4 + static_cast<float>(i % 3) * 1.5f;
    MakeShape(world, "Trunk", &tree.transform(),
              {.shape = engine::Shape::Cylinder, .size = {0.6f, height, 0.6f}, .color = Rgb(120, 80, 45),
               .position = {0, height / 2, 0}});
    MakeShape(world, "Crown", &tree.transform(),
              {.shape = engine::Shape::Sphere, .size = glm::vec3(3.2f + static_cast<float>(i % 2)),
               .color = i % 2 == 0 ? Rgb(50, 130, 55) : Rgb(80, 150, 60), .position = {0, height + 1.2f, 0}});
    return tree.transform();
}

engine::Transform& House(engine::World& world, engine::Transform& parent, int i) {
    engine::SceneObject& house = world.CreateObject("House", &parent);
    const glm::vec4 walls[] = {Rgb(240, 225, 200), Rgb(200, 220, 240), Rgb(245, 200, 170)};
    MakeShape(world, "Walls", &house.transform(),
              {.size = {6, 4, 6}, .color = walls[static_cast<std::size_t>(i) % 3], .position = {0, 2, 0}});
    // The walls end at 4 and the roof, 1.4 high around 4.7, starts there; change the two together.
    MakeShape(world, "Roof", &house.transform(),
              {.size = {6.6f, 1.4f, 6.6f}, .color = Rgb(190, 60, 50), .position = {0, 4.7f, 0}});
    return house.transform();
}

engine::Transform& Bush(engine::World& world, engine::Transform& parent, int i) {
    engine::SceneObject& bush = world.CreateObject("Bush", &parent);
    MakeShape(world, "Leaves", &bush.transform(),
              {.shape = engine::Shape::Sphere, .size = {2.4f, 1.6f, 2.4f},
               .color = i % 2 == 0 ? Rgb(60, 145, 60) : Rgb(95, 160, 70), .position = {0, 0.6f, 0}});
    return bush.transform();
}

}  // namespace

void KickScenery::LateUpdate() {
    // A Span of zero or less would keep the loop below from ever ending.
    if (!Target || Span <= 0) return;
    const float limit = Target->position().z + Behind;
    for (const engine::Ref<engine::Transform>& item : Items) {
        if (!item) continue;
        glm::vec3 at = item->position();
        if (at.z <= limit) continue;
        while (at.z > limit) at.z -= Span;
        item->SetPosition(at);
    }
}

KickScenery& BuildKickScenery(engine::World& world, engine::Transform& target) {
    engine::SceneObject& root = world.CreateObject("Scenery");
    auto& scenery = root.AddComponent<KickScenery>();
    scenery.Target = engine::Ref<engine::Transform>(target);
    scenery.Span = PerSide * Spacing;
    const float fromZ = target.position().z + scenery.Behind;
    for (const float side : {-1.0f, 1.0f}) {
        const float middle = GroundMiddleX;
        for (int i = 0; i < PerSide; ++i) {
            // On the left, i from 0 to 4 gives 0, 2, 4, 1, 3: a house, three trees and a bush. The
            // 3 added on the right shifts the cycle, so the sides do not mirror each other.
            const int kind = (i * 7 + (side > 0 ? 3 : 0)) % 5;  // mostly trees, a house now and then
            engine::Transform& item = kind == 0   ? House(world, root.transform(), i)
                                      : kind == 3 ? Bush(world, root.transform(), i)
                                                  : Tree(world, root.transform(), i);
            // The remainder runs from 0 to 6, so items stand 16 to 46 from the middle; i = 1 gives
            // 4 / 6 of the depth, or 36.
            const float out = FirstRow + static_cast<float>((i * 11) % 7) / 6 * RowDepth;
            item.SetPosition({middle + side * out, -0.25f, fromZ - Spacing * static_cast<float>(i)});
            scenery.Items.emplace_back(item);
        }
    }
    return scenery;
}

}  // namespace scenes
