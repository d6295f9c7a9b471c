// Draws the screen-space canvases over the scene: images (with fill), buttons, text labels.
#pragma once

#include "engine/core/result.h"
#include "engine/render/gl.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/program_cache.h"
#include "engine/render/render_counts.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine {

class World;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs a current GL context; bakes the glyph atlas from the TrueType file. Fails (naming the
    // file) when the font cannot be read or a shader does not build.
    Result<void> Init(const std::string& fontFile);
    // The same with the atlas baked already (GlyphAtlas::Bake needs no GL context, so it can run beforehand);
    // fails with the bake's failure.
    Result<void> Init(Result<GlyphAtlas> atlas, const ProgramCache& programs = ProgramCache());
    // Over what is in the bound framebuffer, whose size is `viewport` pixels (the world's screen size is
    // stretched over it); with a `backdrop` texture, first that, opaque, stretched over all of it.
    void Draw(World& world, glm::ivec2 viewport, GLuint backdrop = 0);
    const RenderCounts& counts() const { return last; }

private:
    struct State;
    std::unique_ptr<State> state;
    RenderCounts last;
};

}  // namespace engine
