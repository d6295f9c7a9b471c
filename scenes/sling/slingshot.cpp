#include "scenes/sling/slingshot.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "ride/trajectory_controller.h"
#include "scenes/shared/shapes.h"
#include "scenes/sling/band.h"
#include "scenes/sling/sling_sounds.h"

#include <glm/gtc/constants.hpp>

#include <string>

namespace scenes {

namespace {

constexpr float PostSpread = 1.3f;  // posts at z = +-1.3, clear of the 1.6-wide wagon between them
constexpr float PostHeight = 1.6f;
constexpr float PouchBehind = 1.35f;  // behind the hanging wagon's tail, along the bone's local -x
constexpr float PouchLift = 0.5f;

}  // namespace

TrajectoryController& BuildSlingshot(engine::World& world, glm::vec3 position) {
    engine::SceneObject& sling = world.CreateObject("Slingshot");
    sling.transform().SetPosition(position);

    ShapeLook base;
    base.size = {0.9f, 0.3f, 2 * PostSpread + 0.6f};
    base.position = {0, 0.15f, 0};
    base.color = Rgb(120, 80, 45);
    MakeShape(world, "Base", &sling.transform(), base);

    engine::Transform* tips[2] = {};
    for (int i = 0; i < 2; ++i) {
        const float z = i == 0 ? -PostSpread : PostSpread;
        const std::string side = i == 0 ? "L" : "R";
        ShapeLook post;
        post.shape = engine::Shape::Cylinder;
        post.size = {0.24f, PostHeight, 0.24f};
        post.position = {0, PostHeight / 2, z};
        post.color = Rgb(140, 95, 55);
        MakeShape(world, "Post" + side, &sling.transform(), post);
        engine::SceneObject& tip = world.CreateObject("Tip" + side, &sling.transform());
        tip.transform().SetLocalPosition({0, PostHeight - 0.1f, z});
        tips[i] = &tip.transform();
    }

    // Local x -> world -x, y -> +z, z -> +y: half a turn about (0, 1, 1).
    engine::SceneObject& bones = world.CreateObject("SlingBones", &sling.transform());
    bones.transform().SetLocalPosition({0, SlingBoneHeight, 0});
    bones.transform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::normalize(glm::vec3(0, 1, 1))));
    engine::SceneObject& bone = world.CreateObject("MainBone", &bones.transform());

    // The pouch, in the bone's axes: x is depth (world x), y is width (world z), z is height (world y).
    ShapeLook pouch;
    pouch.size = {0.15f, 2 * PostSpread - 0.6f, 0.55f};
    pouch.position = {-PouchBehind, 0, PouchLift};
    pouch.color = Rgb(60, 45, 40);
    MakeShape(world, "Pouch", &bone.transform(), pouch);

    for (int i = 0; i < 2; ++i) {
        const std::string side = i == 0 ? "L" : "R";
        engine::SceneObject& end = world.CreateObject("PouchEnd" + side, &bone.transform());
        end.transform().SetLocalPosition({-PouchBehind, i == 0 ? -(PostSpread - 0.35f) : PostSpread - 0.35f, PouchLift});
        ShapeLook strap;
        strap.size = {0.16f, 0.12f, 1};  // stretched along z to the band's length every frame
        strap.color = Rgb(235, 70, 120);
        engine::SceneObject& band = MakeShape(world, "Band" + side, nullptr, strap);
        auto& stretch = band.AddComponent<SlingBand>();
        stretch.From = engine::Ref<engine::Transform>(tips[i]);
        stretch.To = engine::Ref<engine::Transform>(end.transform());
    }

    TrajectoryController& controller = sling.AddComponent<TrajectoryController>();
    controller.MainBone = engine::Ref<engine::Transform>(bone.transform());
    controller.slingMovementSpeed = SlingMovementSpeed;
    controller.xLimits = SlingXLimits;
    controller.yLimits = SlingYLimits;
    sling.AddComponent<SlingSounds>().Sling = engine::Ref<TrajectoryController>(controller);
    return controller;
}

}  // namespace scenes
