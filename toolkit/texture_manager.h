// Conversions between flat pixel arrays and pixel grids, quarter turns and mirrors of grids, sprites from textures.
#pragma once

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "toolkit/grid_2d.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace VelkTools {

// Flat arrays run row by row from the bottom row (a texture's order); grids have row 0 at the top.
// The grid operations return new grids and never change their input; despite the names they run at
// once, on the calling thread.
class TextureManager {
public:
    // A sprite over the whole texture, pivot at the centre, 100 pixels per world unit; null without a texture.
    static std::shared_ptr<engine::Sprite> CreateSprite(const std::shared_ptr<engine::Texture>& texture);

    // Element k goes to row height - 1 - k / width, column k % width. Throws std::invalid_argument when
    // the array does not hold exactly width * height elements (or a size is negative).
    template <class T>
    static Grid2D<T> ConvertTo2Dimension(const std::vector<T>& flat, int width, int height) {
        if (width < 0 || height < 0 ||
            flat.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
            throw std::invalid_argument("ConvertTo2Dimension: " + std::to_string(flat.size()) + " elements for a " +
                                        std::to_string(width) + " x " + std::to_string(height) + " grid");
        }
        Grid2D<T> grid(height, width);
        for (std::size_t k = 0; k < flat.size(); ++k) {
            const auto w = static_cast<std::size_t>(width);
            grid(height - 1 - static_cast<int>(k / w), static_cast<int>(k % w)) = flat[k];
        }
        return grid;
    }

    // The exact inverse: flat element k * C + j is grid[R - 1 - k, j].
    template <class T>
    static std::vector<T> ConvertTo1Dimension(const Grid2D<T>& grid) {
        std::vector<T> flat;
        flat.reserve(static_cast<std::size_t>(grid.rows()) * static_cast<std::size_t>(grid.columns()));
        for (int k = 0; k < grid.rows(); ++k) {
            for (int j = 0; j < grid.columns(); ++j) flat.push_back(grid(grid.rows() - 1 - k, j));
        }
        return flat;
    }

    // R x C to C x R: new[i, k] = old[R - 1 - k, i].
    template <class T>
    static Grid2D<T> RotateClockWiseAsync(const Grid2D<T>& grid) {
        const int rows = grid.rows();
        Grid2D<T> turned(grid.columns(), rows);
        for (int i = 0; i < turned.rows(); ++i) {
            for (int k = 0; k < turned.columns(); ++k) turned(i, k) = grid(rows - 1 - k, i);
        }
        return turned;
    }

    // R x C to C x R: new[i, j] = old[j, C - 1 - i].
    template <class T>
    static Grid2D<T> RotateCounterClockWiseAsync(const Grid2D<T>& grid) {
        const int columns = grid.columns();
        Grid2D<T> turned(columns, grid.rows());
        for (int i = 0; i < turned.rows(); ++i) {
            for (int j = 0; j < turned.columns(); ++j) turned(i, j) = grid(j, columns - 1 - i);
        }
        return turned;
    }

    // Left to right: new[i, k] = old[i, C - 1 - k].
    template <class T>
    static Grid2D<T> MirrorAxisYAsync(const Grid2D<T>& grid) {
        const int columns = grid.columns();
        Grid2D<T> mirrored(grid.rows(), columns);
        for (int i = 0; i < mirrored.rows(); ++i) {
            for (int k = 0; k < columns; ++k) mirrored(i, k) = grid(i, columns - 1 - k);
        }
        return mirrored;
    }
};

}  // namespace VelkTools
