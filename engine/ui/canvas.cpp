/*
 * Derives a canvas's rectangle and scale from its root canvas and the world's screen size, and
 * converts points between canvas units and pixels. Results are computed on each call by walking up
 * the parents, so nothing has to be refreshed after a resize or a move in the tree.
 */
#include "engine/ui/canvas.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    if (root.renderMode == RenderMode::WorldSpace) return 1;
    const glm::vec2 screen = root.world().screenSize();
    const glm::vec2 reference = root.referenceResolution;
    // Written as a negated test so that NaN sizes, like zero and negative ones, give 1 and never
    // reach the logarithms.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
    // Blending the logarithms keeps the factor fair: a screen twice as wide and half as tall scales by 1.
    const float match = std::clamp(root.matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // A 2160x1920 screen on a 1080x1920 reference has logarithms 1 and 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->sceneObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        // Overwritten at each canvas found, so the topmost one wins, not the nearest.
        if (const Canvas* above = t->sceneObject().GetComponent<Canvas>()) root = above;
    }
    return *root;
}

bool Canvas::rendersToScreen() const { return rootCanvas().renderMode != RenderMode::WorldSpace; }

Rect Canvas::rect() const {
    if (drivesOwnRect()) {
        const glm::vec2 size = world().screenSize() / scaleFactor();
        return Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    }
    if (const RectTransform* own = GetComponent<RectTransform>()) return own->rect();
    return Rect{};
}

glm::vec2 Canvas::CanvasToScreenPoint(glm::vec2 canvasPoint) const {
    const Canvas& root = rootCanvas();
    // The rectangle's minimum corner becomes pixel (0, 0); on a 1080x1920 screen at scale 1,
    // canvas point (0, 0) becomes (540, 960).
    return (canvasPoint - root.rect().min()) * root.scaleFactor();
}

glm::vec2 Canvas::ScreenToCanvasPoint(glm::vec2 screenPoint) const {
    const Canvas& root = rootCanvas();
    return screenPoint / root.scaleFactor() + root.rect().min();
}

}  // namespace engine
