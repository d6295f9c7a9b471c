/*
 * Turns the world's UI graphics into a flat, back-to-front list of draw items. Collect filters the
 * pointer dispatcher's widgets, reduces each canvas placement to an origin and two axes, resolves
 * the tint through DrawnColor and sorts the result. Items hold plain pointers to graphics and
 * canvases, so the list must be collected again before use once any of those may have gone.
 */
#include "engine/render/ui_draw_list.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_placement.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine {

namespace {

// ToScreen is affine: three points give the whole mapping.
bool Affine(const CanvasPlacement& placement, UiPlacement& out) {
    // With a scale of 2 and an offset of (10, 20), the points are (10, 20), (12, 20) and (10, 22),
    // so the axes become (2, 0) and (0, 2). If any point has no screen position, out is left
    // untouched.
    const std::optional<glm::vec2> origin = placement.ToScreen({0, 0});
    const std::optional<glm::vec2> x = placement.ToScreen({1, 0});
    const std::optional<glm::vec2> y = placement.ToScreen({0, 1});
    if (!origin || !x || !y) return false;
    out = UiPlacement{*origin, *x - *origin, *y - *origin};
    return true;
}

}  // namespace

// Walks from the graphic's own object towards the root and stops at the first active, enabled
// button. An interactable button therefore shields its children from a disabled button further up.
glm::vec4 DrawnColor(const Graphic& graphic) {
    for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
        const Button* button = t->sceneObject().GetComponent<Button>();
        if (!button || !button->isActiveAndEnabled()) continue;
        if (button->interactable) return graphic.color;
        // Both conditions matter: a label on the button's own object, or an image on a child, only
        // loses half its alpha (0.8 becomes 0.4).
        const bool ownImage = t == &graphic.transform() && dynamic_cast<const Image*>(&graphic) != nullptr;
        if (ownImage) return graphic.color * UiDrawList::DisabledTint;
        return {graphic.color.r, graphic.color.g, graphic.color.b, graphic.color.a * 0.5f};
    }
    return graphic.color;
}

void UiDrawList::Collect(World& world) {
    list.clear();
    for (const Graphic* graphic : world.service<PointerDispatcher>().widgets()) {
        if (!graphic->isActiveAndEnabled()) continue;
        const CanvasPlacement placement = PlaceOnCanvas(graphic->sceneObject());
        // drawn is tested first, before the canvas pointer is followed.
        if (!placement.drawn || !placement.canvas->rendersToScreen()) continue;
        const RectTransform* rectTransform = graphic->rectTransform();
        if (!rectTransform) {
            faults.Report(*graphic, "a UI graphic without a RectTransform is not drawn");
            continue;
        }
        UiDrawItem item;
        if (!Affine(placement, item.placement)) continue;
        item.graphic = graphic;
        item.root = placement.canvas;
        item.rect = rectTransform->rect();
        item.color = DrawnColor(*graphic);
        list.push_back(item);
    }
    // Two graphics on one object keep their creation order (the list's), the image under its own label.
    std::sort(list.begin(), list.end(), [](const UiDrawItem& a, const UiDrawItem& b) {
        const Transform& ta = a.graphic->transform();
        const Transform& tb = b.graphic->transform();
        // std::sort is not stable, so the tie needs this explicit key.
        if (&ta == &tb && a.root == b.root) return a.graphic->creationOrder() < b.graphic->creationOrder();
        // The arguments are swapped on purpose: a comes first when b is drawn over it, which puts
        // the topmost widget last.
        return DrawnOver(tb, *b.root, ta, *a.root);
    });
}

}  // namespace engine
