// The window run's renderer: the scene, then the UI over it, into the current GL context; and reading a frame back.
#pragma once

#include "engine/core/result.h"
#include "engine/render/program_cache.h"
#include "engine/render/render_counts.h"
#include "engine/render/scene_target.h"
#include "engine/render/texture.h"
#include "engine/render/ui_renderer.h"
#include "engine/render/world_renderer.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {

class World;

class Renderer {
public:
    // Needs a current GL context. Fails when something cannot be built.
    Result<void> Init(const std::string& fontFile);
    // The same with the UI's glyph atlas baked already (see UiRenderer::Init), the shader programs built through
    // `programs`.
    Result<void> Init(Result<GlyphAtlas> atlas, const ProgramCache& programs = ProgramCache());
    // Draws one frame into the default framebuffer of `viewport` pixels.
    void Draw(World& world, glm::ivec2 viewport);
    // The 3D scene's share of the window's resolution on each side (SceneTarget::MinScale to 1); the UI is always
    // drawn at full resolution. At 1 the scene goes straight into the window.
    void SetSceneScale(float scale);
    float sceneScale() const { return scale; }
    // The pixels of the frame just drawn (before the buffers are swapped), bottom row first.
    Texture ReadFrame(glm::ivec2 viewport) const;
    // The last frame's calls, the scene's and the UI's together.
    RenderCounts counts() const;

private:
    WorldRenderer scene;
    UiRenderer ui;
    SceneTarget target;
    float scale = 1;
};

// The UI font: DejaVu Sans beside the executable (fonts/DejaVuSans.ttf), else the system's copy.
std::string FontFile();

}  // namespace engine
