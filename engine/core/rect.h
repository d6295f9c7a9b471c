// An axis-aligned rectangle: minimum corner, width and height (UI rectangles, sprite areas, random points).
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included.
    bool Contains(glm::vec2 point) const { return point.x >= x && point.x <= xMax() && point.y >= y && point.y <= yMax(); }
};

}  // namespace engine
