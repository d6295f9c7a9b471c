// What every scene shader reads of the frame: one uniform block (std140), uploaded once a frame.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Mirrors `uniform Scene` in the shaders (scene_shaders.cpp): std140 puts a mat4 as four vec4 and a vec4 on
// 16 bytes, exactly as these members lie.
struct SceneUniforms {
    glm::mat4 viewProjection{1};
    glm::mat4 inverseViewProjection{1};
    glm::mat4 lightViewProjection{1};  // world to the shadow map's clip space
    glm::vec4 cameraPosition{0};       // w: fog density
    glm::vec4 cameraRight{1, 0, 0, 0};  // the camera's axes in the world, for quads that face it
    glm::vec4 cameraUp{0, 1, 0, 0};
    glm::vec4 towardsSun{0, 1, 0, 0};  // w: 1 when the shadow map holds this frame's shadows
    glm::vec4 sunColor{1};
    glm::vec4 skyAmbient{0};
    glm::vec4 groundAmbient{0};
    glm::vec4 horizon{1};
    glm::vec4 zenith{1};
    glm::vec4 shadowParameters{0};  // x: one texel in shadow-map coordinates; y: normal offset in metres
};

// The uniform-buffer binding point the block is read from.
inline constexpr unsigned SceneUniformBinding = 0;
// Texture units: sprites' pictures on 0, the shadow map on 1.
inline constexpr int SpriteTextureUnit = 0;
inline constexpr int ShadowTextureUnit = 1;

}  // namespace engine
