/*
 * Builds a scene's simple objects: a coloured shape, the same shape with a box collider, and a
 * bare transform for others to hang from. MakeSolidBox goes through MakeShape, so both are placed
 * and drawn alike. Positions and rotations are set as local values, measured in the parent's
 * space.
 */
#include "scenes/shapes.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"

#include <utility>

namespace scenes {

engine::SceneObject& MakeShape(engine::World& world, std::string name, engine::Transform* parent, const ShapeSpec& spec) {
    engine::SceneObject& object = world.CreateObject(std::move(name), parent);
    object.transform().SetLocalPosition(spec.position);
    object.transform().SetLocalRotation(spec.rotation);
    auto& renderer = object.AddComponent<engine::ShapeRenderer>();
    renderer.shape = spec.shape;
    renderer.size = spec.size;
    renderer.center = spec.center;
    renderer.color = spec.color;
    return object;
}

engine::SceneObject& MakeSolidBox(engine::World& world, std::string name, engine::Transform* parent, const ShapeSpec& spec) {
    engine::SceneObject& object = MakeShape(world, std::move(name), parent, spec);
    // The collider is a box whatever spec.shape says, and shares the drawn size and centre so that
    // hits match the picture.
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.size = spec.size;
    collider.center = spec.center;
    return object;
}

engine::SceneObject& MakePivot(engine::World& world, std::string name, engine::Transform& parent, glm::vec3 localPosition) {
    engine::SceneObject& object = world.CreateObject(std::move(name), &parent);
    object.transform().SetLocalPosition(localPosition);
    return object;
}

}  // namespace scenes
