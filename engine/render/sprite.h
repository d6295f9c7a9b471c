// A sprite: an area of a texture with a pivot and a pixels-per-unit scale, drawn by sprite renderers and UI images.
#pragma once

#include "engine/core/rect.h"
#include "engine/render/texture.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine {

class Sprite {
public:
    // `area` in texture pixels, `pivot` normalised over the area ((0.5, 0.5) is its centre).
    // Throws std::invalid_argument for a missing texture, an area outside it or a non-positive scale.
    Sprite(std::shared_ptr<Texture> texture, Rect area, glm::vec2 pivot, float pixelsPerUnit);

    const std::shared_ptr<Texture>& texture() const { return picture; }
    const Rect& rect() const { return area; }
    // The pivot in pixels from the area's bottom-left corner.
    glm::vec2 pivot() const { return normalPivot * area.size(); }
    glm::vec2 normalizedPivot() const { return normalPivot; }
    float pixelsPerUnit() const { return unitPixels; }

    // The area in world units at scale 1, in the sprite's own space: the pivot is at the origin.
    Rect bounds() const;
    glm::vec2 boundsSize() const { return area.size() / unitPixels; }

private:
    std::shared_ptr<Texture> picture;
    Rect area;
    glm::vec2 normalPivot;
    float unitPixels;
};

}  // namespace engine
