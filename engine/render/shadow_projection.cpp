// The shadow map's box in the world: plain math, apart from the GL part so programs without GL can use it.
#include "engine/render/shadow_map.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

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
