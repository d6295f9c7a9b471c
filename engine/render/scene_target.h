// The offscreen picture the 3D scene is drawn into at a fraction of the window's resolution, then stretched
// over the window as the UI's first picture: the UI is drawn on top at full resolution, so it stays sharp while
// the scene costs less.
#pragma once

#include "engine/core/result.h"
#include "engine/render/gl_handles.h"

#include <glm/vec2.hpp>

namespace engine {

class SceneTarget {
public:
    // Scales below 1 draw the scene smaller; never below this.
    static constexpr float MinScale = 0.5f;

    // Needs a current GL context. Made anew only when the size changes (the scale moves in steps, rarely).
    Result<void> Resize(glm::ivec2 size);
    // Binds it, with all of it as the viewport.
    void Begin() const;
    // Binds the default framebuffer of `viewport` pixels again.
    void Finish(glm::ivec2 viewport) const;
    glm::ivec2 size() const { return allocated; }
    // The scene's colours, read as opaque and filtered linearly.
    GLuint picture() const { return color.get(); }

private:
    GlTexture color;
    GlTexture depth;
    GlFramebuffer framebuffer;
    glm::ivec2 allocated{0, 0};
};

}  // namespace engine
