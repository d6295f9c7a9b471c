/*
 * Keeps a graphic registered with its world's pointer dispatcher while it is enabled, and looks up
 * its rect transform and canvas on each call instead of caching them.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return sceneObject().GetComponentInParent<Canvas>(); }

void Graphic::OnEnable() { world().service<PointerDispatcher>().Add(*this); }

void Graphic::OnDisable() { world().service<PointerDispatcher>().Remove(*this); }

}  // namespace engine
