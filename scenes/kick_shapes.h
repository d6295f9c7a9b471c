// Low-poly pieces of the kick-and-fall scene: a named child object drawn as one coloured shape.
#pragma once

#include "engine/render/shape_renderer.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {
class SceneObject;
class Transform;
class World;
}  // namespace engine

namespace scenes {

// An object under `parent` (or at the root) at `localPosition`, showing `shape` of `size` in `color`.
engine::SceneObject& MakeKickShape(engine::World& world, std::string name, engine::Transform* parent,
                                   engine::Shape shape, glm::vec3 size, glm::vec4 color, glm::vec3 localPosition);

// An empty pivot under `parent` at `localPosition`: the joint a clip turns.
engine::SceneObject& MakeKickPivot(engine::World& world, std::string name, engine::Transform& parent,
                                   glm::vec3 localPosition);

}  // namespace scenes
