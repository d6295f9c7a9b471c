/*
 * Creates named objects in the world from a ShapeLook, MakeSolidBox building on MakeShape for the
 * drawn part, while MakePivot places an object with nothing to draw.
 */
#include "scenes/shared/shapes.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"

#include <utility>

namespace scenes {

engine::SceneObject& MakeShape(engine::World& world, std::string name, engine::Transform* parent, const ShapeLook& look) {
    engine::SceneObject& object = world.CreateObject(std::move(name), parent);
    object.transform().SetLocalPosition(look.position);
    object.transform().SetLocalRotation(look.rotation);
    auto& renderer = object.AddComponent<engine::ShapeRenderer>();
    renderer.shape = look.shape;
    renderer.size = look.size;
    // Shifts only what is drawn: the object's origin, which its children and its rotation use,
    // stays at look.position.
    renderer.center = look.center;
    renderer.color = look.color;
    renderer.castsShadow = look.castsShadow;
    return object;
}

engine::SceneObject& MakeSolidBox(engine::World& world, std::string name, engine::Transform* parent, const ShapeLook& look) {
    engine::SceneObject& object = MakeShape(world, std::move(name), parent, look);
    auto& collider = object.AddComponent<engine::BoxCollider>();
    // Taken from size and center alone, whatever look.shape says, so the collider fits the drawing
    // only when the shape is a Box.
    collider.size = look.size;
    collider.center = look.center;
    return object;
}

engine::SceneObject& MakePivot(engine::World& world, std::string name, engine::Transform& parent, glm::vec3 localPosition) {
    engine::SceneObject& object = world.CreateObject(std::move(name), &parent);
    object.transform().SetLocalPosition(localPosition);
    return object;
}

}  // namespace scenes
