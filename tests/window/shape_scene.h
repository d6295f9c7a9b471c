// The window tests' scene: a camera tagged MainCamera at (0, 6, -13) looking at the origin from the -z side (a
// little sky at the top of the view), a big grey ground and a red box standing on it, and more shapes on demand.
#pragma once

#include "engine/core/camera.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/shape_renderer.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <string>
#include <utility>

namespace windowtest {

inline engine::ShapeRenderer& AddShape(engine::World& world, std::string name, engine::Shape shape, glm::vec3 position,
                                       glm::vec3 size, glm::vec4 color) {
    engine::SceneObject& object = world.CreateObject(std::move(name));
    object.transform().SetPosition(position);
    auto& shapeRenderer = object.AddComponent<engine::ShapeRenderer>();
    shapeRenderer.shape = shape;
    shapeRenderer.size = size;
    shapeRenderer.color = color;
    return shapeRenderer;
}

struct ShapeScene {
    engine::Camera* camera = nullptr;
    engine::ShapeRenderer* ground = nullptr;
    engine::ShapeRenderer* redBox = nullptr;
};

inline ShapeScene BuildShapeScene(engine::World& world) {
    engine::SceneObject& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 6, -13});
    eye.transform().SetRotation(engine::Euler(glm::degrees(std::atan2(6.0f, 13.0f)), 0, 0));
    ShapeScene scene;
    scene.camera = &eye.AddComponent<engine::Camera>();
    scene.ground = &AddShape(world, "Ground", engine::Shape::Box, {0, -0.5f, 0}, {40, 1, 40}, {0.6f, 0.6f, 0.6f, 1});
    scene.redBox = &AddShape(world, "RedBox", engine::Shape::Box, {0, 1, 0}, {2, 2, 2}, {0.9f, 0.1f, 0.1f, 1});
    return scene;
}

}  // namespace windowtest
