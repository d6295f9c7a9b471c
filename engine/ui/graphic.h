// The part every visible UI widget shares: its colour, and whether it catches the pointer.
#pragma once

#include "engine/core/component.h"

#include <glm/vec4.hpp>

namespace engine {

class Canvas;
class RectTransform;

// A graphic is drawn on the nearest canvas above it and takes the size of its object's RectTransform.
// While active and enabled it is in its world's widget list that the pointer is tested against.
class Graphic : public Component {
public:
    // Red, green, blue, alpha in 0..1.
    glm::vec4 color{1, 1, 1, 1};
    // False lets the pointer pass through to whatever lies below.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest canvas on this object or above it.
    Canvas* canvas() const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    // Derived widgets that need these hooks call the base versions too.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
