#include "scenes/screens/safe_area.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace scenes {

float SafeArea::FitScale(glm::vec2 canvas, glm::vec2 layout) {
    if (!(layout.x > 0 && layout.y > 0 && canvas.x > 0 && canvas.y > 0)) return 1;
    return std::min(canvas.x / layout.x, canvas.y / layout.y);
}

void SafeArea::Fit() {
    if (!canvas) canvas = sceneObject().GetComponentInParent<engine::Canvas>();
    if (!rect) rect = GetComponent<engine::RectTransform>();
    if (!canvas || !rect) return;
    const float scale = FitScale(canvas->rect().size(), LayoutSize);
    rect->SetSizeDelta(LayoutSize);
    if (transform().localScale().x != scale) transform().SetLocalScale({scale, scale, 1});
}

}  // namespace scenes
