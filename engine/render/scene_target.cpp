/*
 * Owns a colour and a depth texture and the framebuffer that joins them, all three remade together
 * when the requested size changes. A frame calls Resize, then Begin, draws the scene, and calls
 * Finish before the colour texture is read as a picture. Begin needs the last Resize to have
 * succeeded, since it uses the framebuffer and size that left behind.
 */
#include "engine/render/scene_target.h"

#include <glm/common.hpp>

#include <cmath>
#include <string>

namespace engine {

namespace {

GlTexture MakeStorage(GLint format, GLenum layout, GLenum type, glm::ivec2 size, GLint filter) {
    GlTexture texture = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glTexImage2D(GL_TEXTURE_2D, 0, format, size.x, size.y, 0, layout, type, nullptr);
    // Only level 0 exists, and GL's default minifying filter expects mipmaps, so without this the
    // texture would be incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace

Result<void> SceneTarget::Resize(glm::ivec2 viewport) {
    // Sizes start at 1 x 1: {0, 0} stands for nothing allocated.
    if (viewport == allocated) return {};
    color = MakeStorage(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, viewport, GL_LINEAR);
    // The scene's alpha is whatever its blending left: the stretched picture covers the window whole.
    glBindTexture(GL_TEXTURE_2D, color.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, 0);
    depth = MakeStorage(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, viewport, GL_NEAREST);
    framebuffer = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.get(), 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth.get(), 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Unbound before the status is judged, so success and failure both leave the default
    // framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The old textures are already gone, so the old size must not match again: after 800 x 600
        // and a failed 640 x 480, asking for 800 x 600 has to rebuild.
        allocated = {0, 0};
        return Failure{"scene scaling: the scene's framebuffer is not complete (status " + std::to_string(status) + ")"};
    }
    allocated = viewport;
    return {};
}

void SceneTarget::Begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
    glViewport(0, 0, allocated.x, allocated.y);
}

void SceneTarget::Finish(glm::ivec2 viewport) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewport.x, viewport.y);
}

}  // namespace engine
