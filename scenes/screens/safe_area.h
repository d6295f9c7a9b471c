// Keeps the portrait layout whole on any screen: its widget, of the layout's own size, is scaled to the
// largest size that fits the canvas and centred on it, so a landscape or square window shows every page
// entire, with the scene beside it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <glm/vec2.hpp>

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace scenes {

class SafeArea : public engine::Component {
public:
    glm::vec2 LayoutSize{1080, 1920};

    // The scale that fits the layout into a canvas of this size (1 for the layout's own size).
    static float FitScale(glm::vec2 canvas, glm::vec2 layout);

protected:
    void Awake() override { Fit(); }
    // Before the next frame's pointer dispatch, which hit-tests the scaled widgets.
    void LateUpdate() override { Fit(); }

private:
    void Fit();

    // Found at the first fit and kept: the layout stays on its canvas. One that is gone is looked up again.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> rect;
};

}  // namespace scenes
