// Scene content helpers: a scene object drawn as one coloured low-poly shape, optionally solid.
#pragma once

#include "engine/render/shape_renderer.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {
class SceneObject;
class Transform;
class World;
}  // namespace engine

namespace scenes {

struct ShapeLook {
    engine::Shape shape = engine::Shape::Box;
    glm::vec3 size{1, 1, 1};
    glm::vec4 color{1, 1, 1, 1};
    glm::vec3 position{0, 0, 0};  // local to the parent
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 center{0, 0, 0};  // of the drawn shape, in the object's own space
    bool castsShadow = true;    // false for the ground: nothing under it to shadow
};

// A scene object under `parent` (the root when null; inside a template tree it is part of the template)
// drawn with that look.
engine::SceneObject& MakeShape(engine::World& world, std::string name, engine::Transform* parent, const ShapeLook& look);

// The same, with a BoxCollider matching a box's extents.
engine::SceneObject& MakeSolidBox(engine::World& world, std::string name, engine::Transform* parent, const ShapeLook& look);

// An empty object under `parent` at `localPosition`: the joint a clip turns, with the shapes it carries below it.
engine::SceneObject& MakePivot(engine::World& world, std::string name, engine::Transform& parent, glm::vec3 localPosition);

// Colours in 0..255, the way a palette is usually written down.
constexpr glm::vec4 Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

}  // namespace scenes
