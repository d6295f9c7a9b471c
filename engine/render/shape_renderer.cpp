#include "engine/render/shape_renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_list.h"

namespace engine {

// Disabling, deactivating and destroying all come through OnDisable, so the list never holds a renderer
// that must not be drawn.
void ShapeRenderer::OnEnable() { world().service<RenderList>().Add(*this); }
void ShapeRenderer::OnDisable() { world().service<RenderList>().Remove(*this); }

}  // namespace engine
