/*
 * Creates the scene's named pieces: a visible shape with a ShapeRenderer, or a bare pivot without
 * one. Both return the new object, so callers can hang further pieces under it.
 */
#include "scenes/kick_shapes.h"

#include "engine/core/world.h"

namespace scenes {

engine::SceneObject& MakeKickShape(engine::World& world, std::string name, engine::Transform* parent,
                                   engine::Shape shape, glm::vec3 size, glm::vec4 color, glm::vec3 localPosition) {
    engine::SceneObject& object = world.CreateObject(std::move(name), parent);
    // Set after parenting, so the offset is measured from the parent.
    object.transform().SetLocalPosition(localPosition);
    auto& renderer = object.AddComponent<engine::ShapeRenderer>();
    renderer.shape = shape;
    renderer.size = size;
    renderer.color = color;
    return object;
}

engine::SceneObject& MakeKickPivot(engine::World& world, std::string name, engine::Transform& parent,
                                   glm::vec3 localPosition) {
    engine::SceneObject& object = world.CreateObject(std::move(name), &parent);
    object.transform().SetLocalPosition(localPosition);
    return object;
}

}  // namespace scenes
