// What the UI renderer draws this frame, in the order the player sees it stacked: each widget with its place and tint.
#pragma once

#include "engine/core/missing_reference.h"
#include "engine/core/rect.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

class Canvas;
class Graphic;
class World;

// A widget's local space in game-screen pixels: screen = origin + x * axisX + y * axisY (rotation and scale
// of every parent up to the root canvas included).
struct UiPlacement {
    glm::vec2 origin{0, 0};
    glm::vec2 axisX{1, 0};
    glm::vec2 axisY{0, 1};

    glm::vec2 ToScreen(glm::vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
};

struct UiDrawItem {
    const Graphic* graphic = nullptr;
    const Canvas* root = nullptr;
    UiPlacement placement;
    Rect rect;        // the widget's rectangle in its local space
    glm::vec4 color{1, 1, 1, 1};  // its colour, dimmed when it belongs to a button that is not interactable
};

// The active, enabled graphics on active screen-space root canvases, ordered as the pointer dispatcher stacks
// them (engine/ui/draw_order.h), so what is drawn on top is what catches a press. A widget without a rect
// transform is logged once and left out.
class UiDrawList {
public:
    // What a button that is not interactable multiplies its own image's colour by.
    static constexpr glm::vec4 DisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    void Collect(World& world);
    const std::vector<UiDrawItem>& items() const { return list; }

private:
    std::vector<UiDrawItem> list;
    ReportedObjects faults;
};

// The colour `graphic` is drawn in: the nearest active, enabled Button on its object or above decides. When
// it is not interactable, an Image on the button's own object takes DisabledTint, everything else below the
// button half its alpha.
glm::vec4 DrawnColor(const Graphic& graphic);

}  // namespace engine
