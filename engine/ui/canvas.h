// The root of a UI tree: how its widgets reach the screen, their scale on this screen and their draw order.
#pragma once

#include "engine/core/camera.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/rect.h"

#include <glm/vec2.hpp>

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// A canvas with no canvas above it (a root canvas) covers the whole screen in the screen-space modes: its
// rectangle is the screen divided by the scale factor, centred on its scene object's origin, and its own
// transform does not move it. Its widgets are laid out in canvas units below it. A canvas under another
// canvas is laid out like any widget and draws in its root's order; world-space canvases are sized by
// their rect transform and take no pointer input (they need a camera ray, which the game never uses).
class Canvas final : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceCamera;
    // The screen the layout was made for; another screen scales the canvas units.
    glm::vec2 referenceResolution{1080, 1920};
    // 0 scales with the width ratio, 1 with the height ratio, between them a geometric blend.
    float matchWidthOrHeight = 0.5f;
    // Root canvases with a higher order draw over lower ones (equal orders: the newer canvas on top).
    int sortingOrder = 0;
    // The camera of ScreenSpaceCamera canvases, and how far in front of it the UI plane is (for the renderer).
    Ref<Camera> worldCamera;
    float planeDistance = 100;

    // Screen pixels per canvas unit: 1 when the screen has the reference size (headless runs).
    float scaleFactor() const;
    bool isRootCanvas() const;
    const Canvas& rootCanvas() const;
    // The root canvas draws in a screen-space mode.
    bool rendersToScreen() const;
    // In this canvas's own local space (canvas units).
    Rect rect() const;

    // Between the root canvas's local space and screen pixels (screen-space roots only).
    glm::vec2 CanvasToScreenPoint(glm::vec2 canvasPoint) const;
    glm::vec2 ScreenToCanvasPoint(glm::vec2 screenPoint) const;

private:
    friend class RectTransform;
    // True when the screen decides this canvas's rectangle rather than its rect transform.
    bool drivesOwnRect() const { return isRootCanvas() && renderMode != RenderMode::WorldSpace; }
};

}  // namespace engine
