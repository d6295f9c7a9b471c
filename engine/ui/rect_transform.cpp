/*
 * Works out a widget's rectangle and position from its anchors, pivot and size each time they are
 * asked for. rect and parentRect call each other up the hierarchy until a canvas, or a parent with
 * no rectangle, ends the climb. The anchored position is not stored but derived from the
 * Transform's local position, so changing anchors or pivot means rewriting that position. Screen
 * conversions go through PlaceOnCanvas.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_placement.h"

#include <glm/common.hpp>

namespace engine {

glm::vec2 RectTransform::anchorReference(const Rect& parent) const {
    // With anchors 0 and 1 and a pivot of 0.25 the blend is 0.25; in a parent starting at -200 and
    // 400 wide the reference is -100.
    const glm::vec2 blend = minAnchor + (maxAnchor - minAnchor) * pivotPoint;
    return parent.min() + parent.size() * blend;
}

glm::vec2 RectTransform::anchoredPosition() const {
    const glm::vec3 local = transform().localPosition();
    return glm::vec2{local.x, local.y} - anchorReference(parentRect());
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    const glm::vec2 local = anchorReference(parentRect()) + value;
    transform().SetLocalPosition({local.x, local.y, transform().localPosition().z});
}

void RectTransform::SetAnchorMin(glm::vec2 value) { SetAnchors(value, maxAnchor); }
void RectTransform::SetAnchorMax(glm::vec2 value) { SetAnchors(minAnchor, value); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // Read before the anchors change, since the result depends on them. Moving both anchors from
    // 0.5 to 0 in that parent shifts the reference from 0 to -200, so an anchored x of 10 goes
    // from local 10 to -190.
    const glm::vec2 kept = anchoredPosition();
    minAnchor = min;
    maxAnchor = max;
    SetAnchoredPosition(kept);
}

void RectTransform::SetPivot(glm::vec2 value) {
    // When both anchors coincide the reference ignores the pivot: the local position stays and the
    // rectangle shifts around it.
    const glm::vec2 kept = anchoredPosition();
    pivotPoint = value;
    SetAnchoredPosition(kept);
}

// Looks at the direct parent only; a plain object in between gives an empty rectangle rather than
// the one further up.
Rect RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (!parent) return Rect{};
    const SceneObject& above = parent->sceneObject();
    if (const RectTransform* rectTransform = above.GetComponent<RectTransform>()) return rectTransform->rect();
    if (const Canvas* canvas = above.GetComponent<Canvas>()) return canvas->rect();
    return Rect{};
}

Rect RectTransform::rect() const {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->drivesOwnRect()) return canvas->rect();
    const Rect parent = parentRect();
    // Anchors 0 to 1 in a 400 wide parent with a delta of -20 give 380; equal anchors give the
    // delta alone. A pivot of 0.5 then puts the left edge at -190.
    const glm::vec2 size = parent.size() * (maxAnchor - minAnchor) + deltaSize;
    const glm::vec2 origin = -pivotPoint * size;
    return Rect{origin.x, origin.y, size.x, size.y};
}

std::optional<glm::vec2> RectTransform::LocalToScreenPoint(glm::vec2 local) const {
    return PlaceOnCanvas(sceneObject()).ToScreen(local);
}

std::optional<glm::vec2> RectTransform::ScreenToLocalPoint(glm::vec2 screen) const {
    return PlaceOnCanvas(sceneObject()).FromScreen(screen);
}

std::optional<Rect> RectTransform::screenRect() const {
    const CanvasPlacement placement = PlaceOnCanvas(sceneObject());
    const Rect local = rect();
    const glm::vec2 corners[4] = {local.min(), {local.xMax(), local.yMin()}, {local.xMin(), local.yMax()}, local.max()};
    glm::vec2 low{0, 0};
    glm::vec2 high{0, 0};
    for (int i = 0; i < 4; ++i) {
        const std::optional<glm::vec2> screen = placement.ToScreen(corners[i]);
        if (!screen) return std::nullopt;
        // The first corner seeds both bounds; starting from zero would stretch the box to the
        // screen's origin. All four corners count because a rotation can make any of them the
        // extreme.
        low = i == 0 ? *screen : glm::min(low, *screen);
        high = i == 0 ? *screen : glm::max(high, *screen);
    }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace engine
