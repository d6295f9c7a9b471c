#include "scenes/coaster/launch_posts.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "ride/wagon.h"
#include "scenes/coaster/wagon.h"
#include "scenes/shared/shapes.h"
#include "scenes/sling/band.h"

#include <string>

namespace scenes {

namespace {
constexpr float PostSide = 1.4f;    // from the rails' middle, clear of the 1.6-wide wagon
constexpr float PostAhead = 1.2f;   // beyond the wagon's nose
constexpr float PostHeight = 1.7f;
constexpr float PouchHeight = 0.8f;
}  // namespace

engine::Transform& BuildLaunchPosts(engine::World& world, const Wagon& wagon) {
    const engine::Transform& at = wagon.transform();
    engine::SceneObject& posts = world.CreateObject("LaunchPosts");
    posts.transform().SetPositionAndRotation(at.position(), at.rotation());

    // The pouch, at the scene root so the launcher moves it in world space; across the nose, under the seats.
    ShapeLook pouch;
    pouch.size = {1.7f, 0.3f, 0.15f};
    pouch.color = Rgb(60, 45, 40);
    engine::SceneObject& hold = MakeShape(world, "LaunchPouch", nullptr, pouch);
    const glm::vec3 nose = at.TransformPoint({0, PouchHeight, CoasterWagonNose + 0.05f});
    hold.transform().SetPositionAndRotation(nose, at.rotation());

    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        const std::string name = i == 0 ? "L" : "R";
        ShapeLook post;
        post.shape = engine::Shape::Cylinder;
        post.size = {0.24f, PostHeight, 0.24f};
        post.position = {side * PostSide, PostHeight / 2, CoasterWagonNose + PostAhead};
        post.color = Rgb(140, 95, 55);
        MakeShape(world, "LaunchPost" + name, &posts.transform(), post);
        engine::SceneObject& tip = world.CreateObject("LaunchTip" + name, &posts.transform());
        tip.transform().SetLocalPosition({side * PostSide, PostHeight - 0.1f, CoasterWagonNose + PostAhead});
        engine::SceneObject& end = world.CreateObject("PouchEnd" + name, &hold.transform());
        end.transform().SetLocalPosition({side * 0.8f, 0, 0});

        ShapeLook strap;
        strap.size = {0.16f, 0.12f, 1};  // stretched along z to the band's length every frame
        strap.color = Rgb(235, 70, 120);
        auto& band = MakeShape(world, "LaunchBand" + name, nullptr, strap).AddComponent<SlingBand>();
        band.From = engine::Ref<engine::Transform>(tip.transform());
        band.To = engine::Ref<engine::Transform>(end.transform());
    }
    return hold.transform();
}

}  // namespace scenes
