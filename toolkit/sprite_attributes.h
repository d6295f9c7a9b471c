// Measures, scales and bounds scene objects that draw a sprite or carry UI images.
#pragma once

#include "engine/core/rect.h"
#include "engine/core/scene_object.h"
#include "engine/render/texture.h"
#include "toolkit/grid_2d.h"

#include <glm/vec2.hpp>

namespace VelkTools {

// "The sprite" is the sprite of the object's SpriteRenderer. Without a renderer, or with one that shows no
// sprite, the measures are 0, the boxes the zero rectangle and the fits do nothing; SetAlpha and GetAlpha
// need only the renderer (GetAlpha is 0 without one).
class SpriteAttributes {
public:
    // Bounds size x pixels per unit x world scale.
    static float GetWidthPixel(const engine::SceneObject& object);
    static float GetHeightPixel(const engine::SceneObject& object);
    // Bounds size x world scale.
    static float GetWidthUnit(const engine::SceneObject& object);
    static float GetHeightUnit(const engine::SceneObject& object);

    // Scales x and y by width / GetWidthPixel (z unchanged), keeping the aspect ratio. An object that
    // shows no pixels (a zero width, e.g. a scale of 0) cannot be fitted and is left as it is.
    static void FitWidth(engine::SceneObject& object, float width);
    static void FitHeight(engine::SceneObject& object, float height);
    // The width fit, then the height fit: the height decides.
    static void FitWidthAndHeight(engine::SceneObject& object, float width, float height);

    // (p.x - w * px, p.y - h * py, w, h) with p the world position, w and h the unit sizes, and
    // px = pivot x / GetWidthPixel, py = pivot y / GetHeightPixel (0 when that size is 0).
    static engine::Rect GetBoundingBox(const engine::SceneObject& object);
    // The own box widened by every child's (recursively); a tree without sprites gives
    // (1000000, 1000000, -2000000, -2000000).
    static engine::Rect GetBoundingBoxOf2DObject(const engine::SceneObject& object);
    // The same over the local rectangles of UI images; children without an Image are skipped with their
    // subtree. Each rectangle is taken in its own object's local space, as it is.
    static engine::Rect GetBoundingBoxOfUiCanvas(const engine::SceneObject& object);

    // The index into a bottom-first flat array of the grid's pixel at `position` inside `spriteRect`, or -1
    // outside it. The right and top edges map to the last column and row; an empty rectangle or grid gives
    // -1. `object` is not used.
    static int GetPixelOnPosition(const engine::SceneObject& object, const engine::Rect& spriteRect,
                                  const Grid2D<engine::Color32>& colors2D, glm::vec2 position);

    static void SetAlpha(engine::SceneObject& object, float alpha);
    static float GetAlpha(const engine::SceneObject& object);
};

}  // namespace VelkTools
