/*
 * Builds two props out of plain shapes: a crate with a lid, and a kicker whose limbs hang from
 * pivots. BuildKickBox runs first, because BuildKicker takes the animator it returns and stores it
 * in the KickPlayer component. The kicker is split in two: KickPlayer sits on the root, which
 * holds the position and facing, while the animator and its two companion components sit on the
 * model child. The fallers are only referenced here, so they must already exist.
 */
#include "scenes/kick/kicker.h"

#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "fall/kick_anim_controller.h"
#include "fall/kick_player.h"
#include "scenes/kick/clips.h"
#include "scenes/kick/force_relay.h"
#include "scenes/shared/shapes.h"

namespace scenes {

using engine::Shape;

engine::Animator& BuildKickBox(engine::World& world, glm::vec3 position) {
    engine::SceneObject& box = world.CreateObject("KickBox");
    box.transform().SetPosition(position);
    const glm::vec4 wood{0.7f, 0.45f, 0.2f, 1};
    MakeShape(world, "Crate", &box.transform(), {.size = {1.1f, 1.0f, 1.1f}, .color = wood});
    // The lid is 0.12 thick and centred at 0.55, so it spans 0.49 to 0.61 and rests on a crate
    // that ends at 0.5.
    MakeShape(world, "Lid", &box.transform(),
              {.size = {1.2f, 0.12f, 1.2f}, .color = {0.85f, 0.6f, 0.3f, 1}, .position = {0, 0.55f, 0}});
    auto& animator = box.AddComponent<engine::Animator>();
    animator.SetController(MakeKickBoxController());
    return animator;
}

KickPlayer& BuildKicker(engine::World& world, glm::vec3 position, engine::Animator& box, FallPlayer& player,
                        AICharacter& rival, float kickForce) {
    engine::SceneObject& root = world.CreateObject("Kicker");
    root.transform().SetPosition(position);
    // The half turn points the model's own +z along world -z, so offsets below are written as if
    // it faced +z.
    root.transform().SetRotation(engine::Euler(0, 180, 0));

    engine::SceneObject& model = world.CreateObject("KickerModel", &root.transform());
    engine::Transform& m = model.transform();
    const glm::vec4 shirt{0.1f, 0.65f, 0.3f, 1};
    const glm::vec4 shorts{0.95f, 0.95f, 0.95f, 1};
    const glm::vec4 skin{0.75f, 0.55f, 0.4f, 1};
    MakeShape(world, "Torso", &m, {.size = {0.8f, 0.9f, 0.45f}, .color = shirt, .position = {0, 1.45f, 0}});
    MakeShape(world, "Head", &m,
              {.shape = Shape::Sphere, .size = glm::vec3(0.55f), .color = skin, .position = {0, 2.2f, 0}});
    // Half the leg's length below its pivot, which puts the pivot at the hip end: turning the
    // pivot swings the leg instead of spinning it about its middle. Both legs share this look.
    const ShapeLook leg{
        .shape = Shape::Capsule, .size = {0.28f, 1.0f, 0.28f}, .color = shorts, .position = {0, -0.5f, 0}};
    engine::SceneObject& arm = MakePivot(world, "LeftArm", m, {-0.5f, 1.85f, 0});
    MakeShape(world, "LeftArmShape", &arm.transform(),
              {.shape = Shape::Capsule, .size = {0.2f, 0.8f, 0.2f}, .color = shirt, .position = {0, -0.4f, 0}});
    engine::SceneObject& leftLeg = MakePivot(world, "LeftLeg", m, {-0.2f, 1.0f, 0});
    MakeShape(world, "LeftLegShape", &leftLeg.transform(), leg);
    engine::SceneObject& rightLeg = MakePivot(world, "RightLeg", m, {0.2f, 1.0f, 0});
    MakeShape(world, "RightLegShape", &rightLeg.transform(), leg);
    // Parented to the leg's pivot, so the foot follows each swing. The pivot is at 1.0 and the
    // foot 1.0 below it, which puts it at the model's origin height.
    engine::SceneObject& foot =
        MakeShape(world, "RightFoot", &rightLeg.transform(),
                  {.size = {0.3f, 0.15f, 0.45f}, .color = {0.15f, 0.15f, 0.15f, 1}, .position = {0, -1.0f, 0.1f}});

    model.AddComponent<engine::Animator>().SetController(MakeKickerController());
    model.AddComponent<KickAnimController>();
    auto& relay = model.AddComponent<KickForceRelay>();
    relay.KickForce = kickForce;
    relay.Player = engine::Ref<FallPlayer>(player);
    relay.Rival = engine::Ref<AICharacter>(rival);

    auto& kicker = root.AddComponent<KickPlayer>();
    // KickPlayer gets the foot's transform itself, so its position already includes the leg's
    // swing.
    kicker.RightFoot = engine::Ref<engine::Transform>(foot.transform());
    kicker.kikcBoksAnim = engine::Ref<engine::Animator>(box);
    return kicker;
}

}  // namespace scenes
