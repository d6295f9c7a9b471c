// The sun's shadow map: a depth texture seen from the sun over the part of the scene ahead of the camera.
#pragma once

#include "engine/core/result.h"
#include "engine/render/gl_handles.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace engine {

class ShadowMap {
public:
    // 6 cm texels: the one filtered look-up per pixel keeps a clean edge at this size (at 512 it shows steps).
    // The map costs what the casters cover, since the ground casts nothing.
    static constexpr int Resolution = 1024;
    static constexpr float Coverage = 60;  // metres across the map
    static constexpr float Depth = 240;    // metres along the sun's rays

    // Needs a current GL context; fails when the driver refuses the framebuffer.
    Result<void> Init();
    // Binds the map's framebuffer and viewport and clears it, ready for the casters.
    void Begin() const;
    GLuint texture() const { return depth.get(); }

private:
    GlTexture depth;
    GlFramebuffer framebuffer;
};

// World to the map's clip space: an orthographic box of Coverage x Coverage x Depth around `focus` looking
// along -towardsSun. The box moves in whole texels only, so shadows stay still while the camera glides.
glm::mat4 ShadowViewProjection(glm::vec3 towardsSun, glm::vec3 focus);

}  // namespace engine
