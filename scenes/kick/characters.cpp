/*
 * Assembles the two fallers from one shared body builder, which nests root, "Spin" and "Model" so
 * that physics, tumble and clips each turn an object of their own. The public builders add the
 * colours, the animator controller and the gameplay component; the player also gets an emoji and a
 * link to its head. Object names matter here, because clips and lookups find the parts by them.
 */
#include "scenes/kick/characters.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "fall/ai_character.h"
#include "fall/fall_player.h"
#include "scenes/kick/clips.h"
#include "scenes/kick/emoji.h"
#include "scenes/kick/tumble.h"
#include "scenes/shared/shapes.h"

#include <memory>
#include <string>

namespace scenes {

namespace {

using engine::Shape;

// Callers fill this by position, and the three fields share a type, so a changed order would still
// compile and only show as wrong colours.
struct Colours {
    glm::vec4 shirt;
    glm::vec4 trousers;
    glm::vec4 skin;
};

// The root carries the physics; the animated limbs live under "Spin/Model", so clips never fight the body.
engine::SceneObject& BuildFaller(engine::World& world, const std::string& name, glm::vec3 position,
                                 const Colours& colours,
                                 std::shared_ptr<const engine::AnimatorController> controller) {
    engine::SceneObject& root = world.CreateObject(name);
    root.transform().SetPosition(position);

    // The tumble turns "Spin"; the physics body under it never turns.
    engine::SceneObject& spin = world.CreateObject("Spin", &root.transform());
    engine::SceneObject& model = world.CreateObject("Model", &spin.transform());
    engine::Transform& m = model.transform();
    MakeShape(world, "Body", &m, {.size = {0.7f, 0.8f, 0.4f}, .color = colours.shirt, .position = {0, 0.15f, 0}});
    MakeShape(world, "Head", &m,
              {.shape = Shape::Sphere, .size = glm::vec3(0.5f), .color = colours.skin, .position = {0, 0.85f, 0}});
    // The joints follow from the torso, which spans y -0.25 to 0.55 and x -0.35 to 0.35: legs
    // start at its underside, and an arm's pivot at 0.45 leaves its 0.2 width just touching the
    // side. A leg 0.65 long then ends at -0.9, level with the bottom of the solid box.
    const struct {
        const char* pivot;
        glm::vec3 at;
        glm::vec4 colour;
        glm::vec3 size;
    } limbs[] = {
        {"ArmL", {-0.45f, 0.5f, 0}, colours.shirt, {0.2f, 0.7f, 0.2f}},
        {"ArmR", {0.45f, 0.5f, 0}, colours.shirt, {0.2f, 0.7f, 0.2f}},
        {"LegL", {-0.18f, -0.25f, 0}, colours.trousers, {0.25f, 0.65f, 0.25f}},
        {"LegR", {0.18f, -0.25f, 0}, colours.trousers, {0.25f, 0.65f, 0.25f}},
    };
    for (const auto& limb : limbs) {
        // The pivot takes the plain name because the faller clips key "ArmL", "ArmR", "LegL" and
        // "LegR"; a pivot renamed here must be renamed in the clips too.
        engine::SceneObject& pivot = MakePivot(world, limb.pivot, m, limb.at);
        // Hanging from the joint, so the clip swings the limb about its top end.
        const ShapeLook shape{
            .shape = Shape::Capsule, .size = limb.size, .color = limb.colour, .position = {0, -limb.size.y / 2, 0}};
        MakeShape(world, std::string(limb.pivot) + "Shape", &pivot.transform(), shape);
    }
    model.AddComponent<engine::Animator>().SetController(std::move(controller));

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    // Contacts may push the body but not turn it, which leaves all visible turning to "Spin" and
    // the clips below it.
    body.SetFreezeRotation(true);
    auto& solid = root.AddComponent<engine::BoxCollider>();
    solid.size = {0.8f, 2 * FallerHalfHeight, 0.5f};
    // Reaches past the solid box by 0.3 at each side, 0.2 above and below, and 0.35 in front and
    // behind, so a prop is sensed before the solid box gets to it.
    auto& sensor = root.AddComponent<engine::BoxCollider>();
    sensor.size = {1.4f, 2.2f, 1.2f};
    sensor.isTrigger = true;
    root.AddComponent<KickTumble>().Spin = engine::Ref<engine::Transform>(spin.transform());
    return root;
}

}  // namespace

FallPlayer& BuildFallPlayer(engine::World& world, glm::vec3 position) {
    engine::SceneObject& root = BuildFaller(world, "FallPlayer", position,
                                            {{0.15f, 0.45f, 0.95f, 1}, {0.12f, 0.15f, 0.3f, 1}, {0.98f, 0.8f, 0.62f, 1}},
                                            MakeFallerController());
    // A child of the root and not of "Spin", so it stays upright over the character while the body
    // tumbles. The head's top is at 1.1, which leaves 0.6 up to the emoji's origin.
    engine::SceneObject& emoji = world.CreateObject("Emoji", &root.transform());
    emoji.transform().SetLocalPosition({0, 1.7f, 0});
    auto& sprite = emoji.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = MakeSmileSprite();
    sprite.sortingOrder = 5;

    auto& player = root.AddComponent<FallPlayer>();
    player.EmojiSpriteRenderer = engine::Ref<engine::SpriteRenderer>(sprite);
    player.Emojis.push_back(sprite.sprite);
    // The path must match the names given in BuildFaller; if it does not, CurrentHead stays empty
    // without any message.
    if (engine::Transform* head = root.transform().Find("Spin/Model/Head")) {
        player.CurrentHead = engine::Ref<engine::SceneObject>(head->sceneObject());
    }
    return player;
}

AICharacter& BuildRival(engine::World& world, glm::vec3 position) {
    engine::SceneObject& root = BuildFaller(world, "AICharacter", position,
                                            {{0.9f, 0.2f, 0.2f, 1}, {0.3f, 0.1f, 0.1f, 1}, {0.85f, 0.65f, 0.5f, 1}},
                                            MakeRivalController());
    auto& rival = root.AddComponent<AICharacter>();
    rival.isRight = true;
    return rival;
}

}  // namespace scenes
