#include "engine/render/sprite_renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_list.h"

namespace engine {

// Disabling, deactivating and destroying all come through OnDisable, so the list never holds a renderer
// that must not be drawn.
void SpriteRenderer::OnEnable() { world().service<RenderList>().Add(*this); }
void SpriteRenderer::OnDisable() { world().service<RenderList>().Remove(*this); }

}  // namespace engine
