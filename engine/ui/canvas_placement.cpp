/*
 * Multiplies local matrices up the parent chain to map an object onto its root canvas, then uses
 * that matrix to convert points to and from screen pixels. A placement is a snapshot: it must be
 * made again after the tree changes, and it does not own its canvas.
 */
#include "engine/ui/canvas_placement.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

namespace {
glm::mat4 LocalMatrix(const Transform& t) {
    // Scale applies first, then rotation, then translation.
    return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1), t.localScale());
}
}  // namespace

CanvasPlacement PlaceOnCanvas(const SceneObject& object) {
    CanvasPlacement placement;
    bool allDrawn = true;
    glm::mat4 below(1);  // the object's space in the space of the transform being visited
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (const Canvas* canvas = t->sceneObject().GetComponent<Canvas>()) {
            placement.canvas = canvas;
            // Stored before this canvas's own matrix is multiplied in, so the mapping ends in the
            // canvas's local space. A canvas higher up overwrites both fields, which leaves the
            // root's.
            placement.toCanvas = below;
            allDrawn = allDrawn && canvas->isActiveAndEnabled();
        }
        below = LocalMatrix(*t) * below;
    }
    placement.drawn = placement.canvas && allDrawn;
    return placement;
}

std::optional<glm::vec2> CanvasPlacement::ToScreen(glm::vec2 local) const {
    if (!canvas || !canvas->rendersToScreen()) return std::nullopt;
    const glm::vec4 onCanvas = toCanvas * glm::vec4(local, 0, 1);
    return canvas->CanvasToScreenPoint({onCanvas.x, onCanvas.y});
}

std::optional<glm::vec2> CanvasPlacement::FromScreen(glm::vec2 screen) const {
    if (!canvas || !canvas->rendersToScreen()) return std::nullopt;
    const glm::vec2 point = canvas->ScreenToCanvasPoint(screen);
    // The x and y columns of the object's plane as seen on the canvas, and its origin there.
    const glm::vec2 ax{toCanvas[0][0], toCanvas[0][1]};
    const glm::vec2 ay{toCanvas[1][0], toCanvas[1][1]};
    const glm::vec2 origin{toCanvas[3][0], toCanvas[3][1]};
    const float det = ax.x * ay.y - ay.x * ax.y;
    // A determinant near zero means both axes fall on one line, so no single local point matches;
    // NaN fails the first test and infinity the second.
    if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) return std::nullopt;
    const glm::vec2 d = point - origin;
    // Cramer's rule: with ax (2, 0), ay (0, 4) and d (6, 8), det is 8 and the local point is (3,
    // 2).
    return glm::vec2{(d.x * ay.y - ay.x * d.y) / det, (ax.x * d.y - d.x * ax.y) / det};
}

}  // namespace engine
