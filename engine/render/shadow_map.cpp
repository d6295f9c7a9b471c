#include "engine/render/shadow_map.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

Result<void> ShadowMap::Init() {
    depth = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, depth.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, Resolution, Resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Linear filtering of a comparison gives a 2 x 2 soft edge per look-up for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    framebuffer = MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth.get(), 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        return Failure{"scene shadows: the shadow map's framebuffer is not complete (status " + std::to_string(status) +
                       ")"};
    }
    return {};
}

void ShadowMap::Begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
    glViewport(0, 0, Resolution, Resolution);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

glm::mat4 ShadowViewProjection(glm::vec3 towardsSun, glm::vec3 focus) {
    const glm::vec3 up = std::abs(towardsSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // A fixed orientation through the origin; the box is placed in the sun's own space, where snapping the
    // focus to texels is a rounding of x and y.
    const glm::mat4 sunView = glm::lookAt(glm::vec3(0), -towardsSun, up);
    glm::vec3 centre = glm::vec3(sunView * glm::vec4(focus, 1));
    constexpr float texel = ShadowMap::Coverage / ShadowMap::Resolution;
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;
    constexpr float half = ShadowMap::Coverage / 2;
    // The view looks down -z, so the distances along it are -z.
    const glm::mat4 box = glm::ortho(centre.x - half, centre.x + half, centre.y - half, centre.y + half,
                                     -centre.z - ShadowMap::Depth / 2, -centre.z + ShadowMap::Depth / 2);
    return box * sunView;
}

}  // namespace engine
