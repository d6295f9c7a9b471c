// What a widget is told when the pointer is pressed on it or released: where, and which objects are involved.
#pragma once

#include "engine/core/object.h"
#include "engine/core/scene_object.h"

#include <glm/vec2.hpp>

namespace engine {

struct PointerEventData {
    // The touch's finger id; the script's clicks use their own pointer, ScriptPointerId.
    static constexpr int ScriptPointerId = -1;

    int pointerId = 0;
    glm::vec2 position{0, 0};       // where the pointer is now: screen pixels, origin at the bottom-left
    glm::vec2 pressPosition{0, 0};  // where it went down
    Ref<SceneObject> pointerPress;  // the object that received the press (empty when none did)
    Ref<SceneObject> hovered;       // the topmost widget under the pointer now (empty over nothing)
};

}  // namespace engine
