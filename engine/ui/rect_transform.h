// Where a UI widget sits in its parent's rectangle: anchors, pivot, anchored position and size.
#pragma once

#include "engine/core/component.h"
#include "engine/core/rect.h"

#include <glm/vec2.hpp>

#include <optional>

namespace engine {

// Lives beside the Transform, which keeps the hierarchy, the position (so tweens and world positions move
// widgets), the rotation and the scale. The anchors pick two points of the parent's rectangle (0..1 of
// its size); the widget's size is the distance between them plus sizeDelta; its pivot sits at the
// anchored position from the anchor reference point (the anchors blended by the pivot), which is what
// the Transform's local x and y hold. Everything is computed on demand from the parents, with no cache to
// go stale. A screen-size change keeps local positions as they are: lay out after the screen is known.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin() const { return minAnchor; }
    glm::vec2 anchorMax() const { return maxAnchor; }
    glm::vec2 pivot() const { return pivotPoint; }
    glm::vec2 sizeDelta() const { return deltaSize; }
    glm::vec2 anchoredPosition() const;
    // Anchors and pivot change with the anchored position kept (the widget moves, as in common engines).
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value) { deltaSize = value; }
    void SetAnchoredPosition(glm::vec2 value);

    // The widget's rectangle in its own local space (the pivot at the origin), in canvas units.
    Rect rect() const;
    glm::vec2 size() const { return rect().size(); }
    // The rectangle the parent lays this widget out in (its parent's rect; empty without one).
    Rect parentRect() const;

    // In screen pixels, through every parent's position, rotation and scale up to the root canvas (the
    // bounding box of the four corners). Empty when the widget is not on a screen-space canvas.
    std::optional<Rect> screenRect() const;
    std::optional<glm::vec2> LocalToScreenPoint(glm::vec2 local) const;
    // Also empty when the widget is scaled flat, so no screen point lies on it.
    std::optional<glm::vec2> ScreenToLocalPoint(glm::vec2 screen) const;

private:
    glm::vec2 anchorReference(const Rect& parent) const;

    glm::vec2 minAnchor{0.5f, 0.5f};
    glm::vec2 maxAnchor{0.5f, 0.5f};
    glm::vec2 pivotPoint{0.5f, 0.5f};
    glm::vec2 deltaSize{100, 100};
};

}  // namespace engine
