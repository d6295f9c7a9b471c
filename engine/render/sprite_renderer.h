// Draws a sprite at its scene object's transform, tinted by a colour. Listed in the world's render list while enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/render/sprite.h"

#include <glm/vec4.hpp>

#include <memory>

namespace engine {

class SpriteRenderer : public Component {
public:
    // Red, green, blue, alpha in 0..1; multiplies the sprite's pixels.
    glm::vec4 color{1, 1, 1, 1};
    // Shared with every renderer and image that shows the same picture (clones share it too).
    std::shared_ptr<Sprite> sprite;
    bool flipX = false;
    bool flipY = false;
    // Higher orders draw over lower ones.
    int sortingOrder = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
