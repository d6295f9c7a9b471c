/*
 * Paints the face pixel by pixel into a new texture: distances to a few fixed points decide
 * whether a pixel becomes face or ink or is skipped, and the finished texture is wrapped in a
 * sprite.
 */
#include "scenes/kick/emoji.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <cmath>

namespace scenes {

std::shared_ptr<engine::Sprite> MakeSmileSprite() {
    constexpr int side = 32;
    auto texture = std::make_shared<engine::Texture>(side, side);
    const engine::Color32 face{255, 204, 40, 255};
    const engine::Color32 ink{70, 40, 10, 255};
    const glm::vec2 centre{15.5f, 15.5f};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const glm::vec2 p{static_cast<float>(x), static_cast<float>(y)};
            const float fromCentre = glm::distance(p, centre);
            if (fromCentre > 15) continue;
            engine::Color32 pixel = face;
            const bool eye = glm::distance(p, {10, 21}) < 2.5f || glm::distance(p, {21, 21}) < 2.5f;
            // The lower half of a ring: the smile (y grows upwards).
            const bool mouth = p.y < 14 && std::abs(glm::distance(p, {15.5f, 15}) - 8) < 1.2f;
            // Ink wins over face: pixel (15, 7) lies about 8.02 from the ring's centre, so it is
            // mouth. Beyond 14 from the centre the disc gets its dark rim.
            if (eye || mouth || fromCentre > 14) pixel = ink;
            texture->SetPixel(x, y, pixel);
        }
    }
    texture->Apply();
    return std::make_shared<engine::Sprite>(texture, engine::Rect{0, 0, side, side}, glm::vec2{0.5f, 0.5f},
                                            static_cast<float>(side));
}

}  // namespace scenes
