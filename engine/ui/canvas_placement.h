// Where a scene object's local space lies on the root canvas it is drawn on.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <optional>

namespace engine {

class Canvas;
class SceneObject;

struct CanvasPlacement {
    const Canvas* canvas = nullptr;  // the root canvas above (or on) the object; null when there is none
    glm::mat4 toCanvas{1};           // the object's local space to the root canvas's local space
    bool drawn = false;              // a canvas exists and every canvas on the way is active and enabled

    // A local point in screen pixels; the UI plane is seen straight on, so only x and y count.
    std::optional<glm::vec2> ToScreen(glm::vec2 local) const;
    // The inverse; empty when the object is scaled flat or the canvas is not on the screen.
    std::optional<glm::vec2> FromScreen(glm::vec2 screen) const;
};

CanvasPlacement PlaceOnCanvas(const SceneObject& object);

}  // namespace engine
