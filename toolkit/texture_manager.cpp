/*
 * Covers a texture with one sprite sized from its pixels; a 200 x 100 texture spans 2 by 1 world
 * units.
 */
#include "toolkit/texture_manager.h"

namespace VelkTools {

std::shared_ptr<engine::Sprite> TextureManager::CreateSprite(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) return nullptr;
    const engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return std::make_shared<engine::Sprite>(texture, whole, glm::vec2{0.5f, 0.5f}, 100.0f);
}

}  // namespace VelkTools
