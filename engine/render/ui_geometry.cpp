#include "engine/render/ui_geometry.h"

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A point of the rectangle given in -1..1 across each side, with its texture coordinate.
UiCorner At(const Rect& rect, const Rect& uv, glm::vec2 unit) {
    const glm::vec2 t = unit * 0.5f + 0.5f;
    return UiCorner{rect.min() + rect.size() * t, uv.min() + uv.size() * t};
}

// Where a ray from the centre at `angle` (radians, 0 along +x, counter-clockwise) leaves the -1..1 square.
glm::vec2 OnSquare(float angle) {
    const glm::vec2 direction{std::cos(angle), std::sin(angle)};
    return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

void AddQuad(UiTriangles& out, const Rect& rect, const Rect& uv) {
    const UiCorner a = At(rect, uv, {-1, -1});
    const UiCorner b = At(rect, uv, {1, -1});
    const UiCorner c = At(rect, uv, {1, 1});
    const UiCorner d = At(rect, uv, {-1, 1});
    out.Add(a, b, c);
    out.Add(a, c, d);
}

// The part of `rect` (and of `uv` with it) between fractions `from` and `to` along x or y.
void AddBar(UiTriangles& out, const Rect& rect, const Rect& uv, bool alongX, float from, float to) {
    Rect part = rect;
    Rect partUv = uv;
    if (alongX) {
        part.x = rect.x + rect.width * from;
        part.width = rect.width * (to - from);
        partUv.x = uv.x + uv.width * from;
        partUv.width = uv.width * (to - from);
    } else {
        part.y = rect.y + rect.height * from;
        part.height = rect.height * (to - from);
        partUv.y = uv.y + uv.height * from;
        partUv.height = uv.height * (to - from);
    }
    AddQuad(out, part, partUv);
}

void AddWedge(UiTriangles& out, const Rect& rect, const Rect& uv, int origin, bool clockwise, float amount) {
    constexpr float Quarter = glm::radians(90.0f);
    constexpr float Eighth = glm::radians(45.0f);
    // Bottom, right, top, left: the directions of the four side middles.
    const float start = Quarter * static_cast<float>(((origin % 4) + 4) % 4 - 1);
    const float turn = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 4 * Quarter;
    const UiCorner centre = At(rect, uv, {0, 0});
    UiCorner previous = At(rect, uv, OnSquare(start));
    // The corners passed on the way (45, 135, 225 and 315 degrees from a side middle), then the end.
    for (float corner = Eighth; corner < sweep; corner += Quarter) {
        const UiCorner next = At(rect, uv, OnSquare(start + turn * corner));
        out.Add(centre, previous, next);
        previous = next;
    }
    out.Add(centre, previous, At(rect, uv, OnSquare(start + turn * sweep)));
}

}  // namespace

ImageFill ImageFill::Of(const Image& image) {
    return ImageFill{image.type, image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount()};
}

void UiTriangles::Add(const UiCorner& a, const UiCorner& b, const UiCorner& c) {
    if (count + 3 > MaxCorners) return;
    corners[static_cast<std::size_t>(count++)] = a;
    corners[static_cast<std::size_t>(count++)] = b;
    corners[static_cast<std::size_t>(count++)] = c;
}

UiTriangles ImageTriangles(const Rect& rect, const Rect& uv, const ImageFill& fill) {
    UiTriangles out;
    const float amount = std::clamp(std::isnan(fill.amount) ? 0.0f : fill.amount, 0.0f, 1.0f);
    if (fill.type == ImageType::Simple || amount >= 1) {
        AddQuad(out, rect, uv);
        return out;
    }
    if (amount <= 0) return out;
    switch (fill.method) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            const bool fromFar = fill.origin == 1;
            AddBar(out, rect, uv, fill.method == FillMethod::Horizontal, fromFar ? 1 - amount : 0,
                   fromFar ? 1 : amount);
            break;
        }
        case FillMethod::Radial360:
            AddWedge(out, rect, uv, fill.origin, fill.clockwise, amount);
            break;
    }
    return out;
}

}  // namespace engine
