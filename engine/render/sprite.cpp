/*
 * Refuses an area or scale that does not suit the texture when the sprite is made, so the size and
 * pivot arithmetic can divide by the scale without checking it again.
 */
#include "engine/render/sprite.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect area, glm::vec2 pivot, float pixelsPerUnit)
    : picture(std::move(texture)), area(area), normalPivot(pivot), unitPixels(pixelsPerUnit) {
    if (!picture) throw std::invalid_argument("a sprite needs a texture");
    // Stated as what must hold, so a NaN in the area fails a comparison and is refused. An area of
    // zero width or height passes.
    const bool inside = area.x >= 0 && area.y >= 0 && area.width >= 0 && area.height >= 0 &&
                        area.xMax() <= static_cast<float>(picture->width()) &&
                        area.yMax() <= static_cast<float>(picture->height());
    if (!inside) {
        throw std::invalid_argument("sprite area (" + std::to_string(area.x) + ", " + std::to_string(area.y) + ", " +
                                    std::to_string(area.width) + ", " + std::to_string(area.height) +
                                    ") is not inside its " + std::to_string(picture->width()) + " x " +
                                    std::to_string(picture->height()) + " texture");
    }
    // The negated comparison catches NaN as well as zero and negative scales.
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
        throw std::invalid_argument("sprite pixels per unit must be positive, got " + std::to_string(pixelsPerUnit));
    }
}

Rect Sprite::bounds() const {
    const glm::vec2 size = boundsSize();
    // A 32 x 32 area with pivot (0.5, 0.5) at 16 pixels per unit has size (2, 2) and origin (-1,
    // -1).
    const glm::vec2 origin = -pivot() / unitPixels;
    return Rect{origin.x, origin.y, size.x, size.y};
}

}  // namespace engine
