/*
 * Draws a frame as the scene first and the UI over it. At full scale both go straight into the
 * window; below that the scene goes into a smaller offscreen target, whose picture is handed to
 * the UI pass to stretch over the window. Init sets up both renderers, scene first, and returns
 * the first failure.
 */
#include "engine/render/renderer.h"

#include "engine/render/gl.h"

#include <glm/common.hpp>

#include <algorithm>
#include <filesystem>

namespace engine {

Result<void> Renderer::Init(const std::string& fontFile) { return Init(GlyphAtlas::Bake(fontFile)); }

Result<void> Renderer::Init(Result<GlyphAtlas> atlas, const ProgramCache& programs) {
    Result<void> sceneBuilt = scene.Init(programs);
    if (!sceneBuilt) return sceneBuilt;
    return ui.Init(std::move(atlas), programs);
}

void Renderer::SetSceneScale(float value) { scale = std::clamp(value, SceneTarget::MinScale, 1.0f); }

void Renderer::Draw(World& world, glm::ivec2 viewport) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewport.x, viewport.y);
    // At scale 0.75 a 1280 x 721 window gives 960 x 541. The minimum of 1 keeps a tiny or zero
    // viewport from asking for empty textures.
    const glm::ivec2 drawn = glm::max(glm::ivec2(glm::round(glm::vec2(viewport) * scale)), glm::ivec2(1));
    // Pixels are compared, not the scale, so a scale that rounds to the full size also draws
    // directly. A failed Resize ends there too: it leaves the default framebuffer bound and the
    // viewport untouched, so the frame is still drawn, at full resolution.
    if (drawn != viewport && target.Resize(drawn)) {
        target.Begin();
        scene.Draw(world, drawn);
        target.Finish(viewport);
        // Stretched by the UI's own program: a blit would build the driver's copy programs, ~2 MB more.
        ui.Draw(world, viewport, target.picture());
    } else {
        scene.Draw(world, viewport);
        ui.Draw(world, viewport);
    }
}

Texture Renderer::ReadFrame(glm::ivec2 viewport) const {
    Texture frame(viewport.x, viewport.y, false);
    std::vector<Color32> pixels(static_cast<std::size_t>(viewport.x) * static_cast<std::size_t>(viewport.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL's rows run bottom to top, as the texture keeps them.
    glReadPixels(0, 0, viewport.x, viewport.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (Color32& pixel : pixels) pixel.a = 255;  // the frame as the player sees it: opaque
    frame.SetPixels(pixels);
    return frame;
}

RenderCounts Renderer::counts() const {
    RenderCounts total = scene.counts();
    total += ui.counts();
    return total;
}

std::string FontFile() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // The error_code overloads report failure instead of throwing, so an unreadable link or a
    // missing font beside the executable falls through to the system path.
    if (!error) {
        const std::filesystem::path beside = executable.parent_path() / "fonts" / "DejaVuSans.ttf";
        if (std::filesystem::is_regular_file(beside, error)) return beside.string();
    }
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

}  // namespace engine
