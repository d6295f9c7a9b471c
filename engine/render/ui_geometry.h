// The triangles of a UI image: its whole rectangle, or the part a fill amount shows (a bar or a wedge).
#pragma once

#include "engine/core/rect.h"
#include "engine/ui/image.h"

#include <glm/vec2.hpp>

#include <array>

namespace engine {

// How much of an image shows, as the Image component says.
struct ImageFill {
    ImageType type = ImageType::Simple;
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    bool clockwise = true;
    float amount = 1;

    static ImageFill Of(const Image& image);
};

struct UiCorner {
    glm::vec2 position{0, 0};
    glm::vec2 uv{0, 0};
};

// Separate triangles, three corners each; at most a wedge's five.
struct UiTriangles {
    static constexpr int MaxCorners = 15;
    std::array<UiCorner, MaxCorners> corners{};
    int count = 0;  // corners used, a multiple of 3

    void Add(const UiCorner& a, const UiCorner& b, const UiCorner& c);
};

// `rect` in the widget's local space; `uv` the texture area laid over it (its min at the rect's min corner).
// Simple images and full fills give the two triangles of the rectangle; a fill amount of 0 gives none.
//  - Horizontal: origin 0 keeps the left part, 1 the right part; Vertical: 0 the bottom, 1 the top. The
//    texture area is cut with the rectangle, so the picture is not squeezed.
//  - Radial360: a wedge around the centre starting at the middle of the side `origin` names (0 bottom,
//    1 right, 2 top, 3 left), turning clockwise or not through amount * 360 degrees. Angles are measured
//    on the rectangle as if it were square, so 0.125 from the bottom always reaches a corner.
UiTriangles ImageTriangles(const Rect& rect, const Rect& uv, const ImageFill& fill);

}  // namespace engine
