// Pixel filters (grey, sharpening cross, brightening unsharp), a neighbourhood search and rotation of a texture by any angle.
#pragma once

#include "engine/render/texture.h"
#include "toolkit/grid_2d.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <span>
#include <vector>

namespace VelkTools {

// The filters visit every pixel once, top row first and left to right within a row, and change the grid
// in place: the neighbours above and to the left already hold their new values when a pixel is computed.
// At the border a neighbour index is clamped into the grid.
class TextureManagerExtensions {
public:
    // The pixels within `radius` of `pixel` (x = column, y = row), strictly closer than `radius`, as keys
    // row * columns + column, each with the value `radius`. Only the grid's size is read. A window that
    // lies off the grid, or a position that is not a number, gives an empty map.
    static std::map<int, float> GetNeighbourPixels(const Grid2D<engine::Color32>& grid, glm::vec2 pixel, int radius);

    // grey = 0.59 g + 0.30 r + 0.11 b in single precision, truncated; the pixel becomes (grey, grey, grey, 255).
    static void ConvertToBlackWhite(std::span<engine::Color32> pixels);

    // r, g, b = 5 centre - (down + up + right + left), clamped to 0..255; alpha 255.
    static void ApplyLaplacian(Grid2D<engine::Color32>& grid);

    // r, g, b = centre + (255 - mean of the 3 x 3 block) / 8, clamped; a pixel whose grey
    // (0.59 g + 0.3 r + 0.11 b) is above 160 turns white; alpha 255.
    static void Unsharp(Grid2D<engine::Color32>& grid);

    // A new texture of the same size with the picture turned counter-clockwise by `angle` degrees about its
    // centre, nearest-pixel sampled; pixels no source covers are transparent black. Already applied.
    static std::shared_ptr<engine::Texture> RotateImage(const engine::Texture& texture, float angle);

private:
    static std::vector<engine::Color32> rotateSquare(const std::vector<engine::Color32>& arr, double phi,
                                                     const engine::Texture& texture);
};

}  // namespace VelkTools
