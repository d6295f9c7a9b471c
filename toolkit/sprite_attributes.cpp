/*
 * Derives sizes, fits and boxes from an object's sprite, its world scale and its children. The
 * pixel sizes feed the fits, which turn them into a scale factor, and together with the unit sizes
 * they feed the object's own box. Widened then merges such boxes over a tree, calling back into
 * the public box methods for each child. The zero rectangle serves throughout as the mark for
 * "nothing to show", so it never takes part in a merge.
 */
#include "toolkit/sprite_attributes.h"

#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace VelkTools {

namespace {

const engine::Sprite* SpriteOf(const engine::SceneObject& object) {
    const auto* renderer = object.GetComponent<engine::SpriteRenderer>();
    return renderer ? renderer->sprite.get() : nullptr;
}

// Exact comparison is intended: it recognises the default rectangle returned when there is nothing
// to measure.
bool IsZero(const engine::Rect& rect) { return rect.x == 0 && rect.y == 0 && rect.width == 0 && rect.height == 0; }

// Multiplies x and y of the local scale by `factor`, unless it is not a usable number.
void ScaleBy(engine::SceneObject& object, float factor) {
    // An infinite or NaN factor would be written into the scale and spoil each later measurement.
    if (!std::isfinite(factor)) return;
    const glm::vec3 scale = object.transform().localScale();
    object.transform().SetLocalScale({scale.x * factor, scale.y * factor, scale.z});
}

// Starts from `own` (or an inverted box far outside when it is the zero rectangle) and widens it by the
// boxes of the children that `visit` lets in, computed by `box`.
template <class Visit, class Box>
engine::Rect Widened(const engine::SceneObject& object, const engine::Rect& own, Visit visit, Box box) {
    // The inverted start makes the first real box win all four comparisons, provided its
    // coordinates lie within a million units of the origin.
    glm::vec2 low{1000000, 1000000};
    glm::vec2 high{-1000000, -1000000};
    if (!IsZero(own)) {
        low = own.min();
        high = own.max();
    }
    const engine::Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        const engine::SceneObject& child = transform.GetChild(i).sceneObject();
        if (!visit(child)) continue;
        const engine::Rect childBox = box(child);
        // Without this skip, a child with nothing to show would drag the box to the origin. A
        // child whose whole subtree is empty returns the inverted box instead; that passes this
        // test but loses every comparison below, so it changes nothing.
        if (IsZero(childBox)) continue;
        if (childBox.xMax() > high.x) high.x = childBox.xMax();
        if (childBox.yMax() > high.y) high.y = childBox.yMax();
        if (childBox.xMin() < low.x) low.x = childBox.xMin();
        if (childBox.yMin() < low.y) low.y = childBox.yMin();
    }
    return engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

bool HasImage(const engine::SceneObject& object) { return object.GetComponent<engine::Image>() != nullptr; }

}  // namespace

float SpriteAttributes::GetWidthPixel(const engine::SceneObject& object) {
    const engine::Sprite* sprite = SpriteOf(object);
    // A sprite 2 units wide at 100 pixels per unit and a world scale of 0.5 measures 2 * 100 * 0.5
    // = 100 pixels.
    return sprite ? sprite->boundsSize().x * sprite->pixelsPerUnit() * object.transform().lossyScale().x : 0;
}

float SpriteAttributes::GetHeightPixel(const engine::SceneObject& object) {
    const engine::Sprite* sprite = SpriteOf(object);
    return sprite ? sprite->boundsSize().y * sprite->pixelsPerUnit() * object.transform().lossyScale().y : 0;
}

float SpriteAttributes::GetWidthUnit(const engine::SceneObject& object) {
    const engine::Sprite* sprite = SpriteOf(object);
    return sprite ? sprite->boundsSize().x * object.transform().lossyScale().x : 0;
}

float SpriteAttributes::GetHeightUnit(const engine::SceneObject& object) {
    const engine::Sprite* sprite = SpriteOf(object);
    return sprite ? sprite->boundsSize().y * object.transform().lossyScale().y : 0;
}

void SpriteAttributes::FitWidth(engine::SceneObject& object, float width) {
    const float pixels = GetWidthPixel(object);
    if (pixels == 0) return;  // also without a sprite
    // The factor is relative to the current size: an object 200 pixels wide fitted to 50 has its
    // scale multiplied by 0.25, so fitting it again to 50 changes nothing more.
    ScaleBy(object, width / pixels);
}

void SpriteAttributes::FitHeight(engine::SceneObject& object, float height) {
    const float pixels = GetHeightPixel(object);
    if (pixels == 0) return;
    ScaleBy(object, height / pixels);
}

void SpriteAttributes::FitWidthAndHeight(engine::SceneObject& object, float width, float height) {
    // Both fits scale x and y together, and the second measures what the first left. A 200 x 100
    // object fitted to 100 x 100 becomes 100 x 50, then 200 x 100 again.
    FitWidth(object, width);
    FitHeight(object, height);
}

engine::Rect SpriteAttributes::GetBoundingBox(const engine::SceneObject& object) {
    const engine::Sprite* sprite = SpriteOf(object);
    if (!sprite) return engine::Rect{};
    const float widthPixels = GetWidthPixel(object);
    const float heightPixels = GetHeightPixel(object);
    // The tests keep an object with a scale of 0 from dividing by zero and filling its box with
    // NaN or infinity.
    const float px = widthPixels != 0 ? sprite->pivot().x / widthPixels : 0;
    const float py = heightPixels != 0 ? sprite->pivot().y / heightPixels : 0;
    const float w = GetWidthUnit(object);
    const float h = GetHeightUnit(object);
    const glm::vec3 p = object.transform().position();
    return engine::Rect{p.x - w * px, p.y - h * py, w, h};
}

engine::Rect SpriteAttributes::GetBoundingBoxOf2DObject(const engine::SceneObject& object) {
    // Every child is let in, even one without a sprite, because its descendants may have one. The
    // boxes use world positions, so they can be merged without converting between parents.
    return Widened(
        object, GetBoundingBox(object), [](const engine::SceneObject&) { return true; },
        [](const engine::SceneObject& child) { return GetBoundingBoxOf2DObject(child); });
}

engine::Rect SpriteAttributes::GetBoundingBoxOfUiCanvas(const engine::SceneObject& object) {
    // Stays the zero rectangle unless the object has both an Image and a RectTransform. The Image
    // filter applies to children only, so a root without an Image still has its children examined.
    engine::Rect own;
    if (HasImage(object)) {
        if (const auto* rectTransform = object.GetComponent<engine::RectTransform>()) own = rectTransform->rect();
    }
    return Widened(object, own, HasImage, [](const engine::SceneObject& child) { return GetBoundingBoxOfUiCanvas(child); });
}

int SpriteAttributes::GetPixelOnPosition(const engine::SceneObject&, const engine::Rect& spriteRect,
                                         const Grid2D<engine::Color32>& colors2D, glm::vec2 position) {
    const float spanY = spriteRect.yMax() - spriteRect.yMin();
    const float spanX = spriteRect.xMax() - spriteRect.xMin();
    // An empty rectangle would divide by zero, an empty grid has no pixel to point at.
    if (!(spanX > 0) || !(spanY > 0) || colors2D.empty()) return -1;
    // Measured downwards: 0 at the top edge and 1 at the bottom, while fx runs from left to right.
    const float fy = (spriteRect.yMax() - position.y) / spanY;
    const float fx = (position.x - spriteRect.xMin()) / spanX;
    // NaN would slip through the range tests below, since each comparison with it is false, and
    // its conversion to int is undefined.
    if (!std::isfinite(fx) || !std::isfinite(fy)) return -1;
    if (fy > 1 || fx < 0 || fx > 1 || fy < 0) return -1;
    const int columns = colors2D.columns();
    const int rows = colors2D.rows();
    // For a rectangle (0, 0, 4, 2) over 2 rows and 4 columns, position (3.5, 0.5) gives column 3,
    // row 0 and index 3. The corner (4, 2) computes column 4 and row 2, which the minimum pulls
    // back to 3 and 1, giving index 7.
    const int column = std::min(static_cast<int>(fx * static_cast<float>(columns)), columns - 1);
    const int row = std::min(static_cast<int>((1 - fy) * static_cast<float>(rows)), rows - 1);
    return row * columns + column;
}

void SpriteAttributes::SetAlpha(engine::SceneObject& object, float alpha) {
    // The value is stored as given, without limiting its range.
    if (auto* renderer = object.GetComponent<engine::SpriteRenderer>()) renderer->color.a = alpha;
}

float SpriteAttributes::GetAlpha(const engine::SceneObject& object) {
    const auto* renderer = object.GetComponent<engine::SpriteRenderer>();
    return renderer ? renderer->color.a : 0;
}

}  // namespace VelkTools
