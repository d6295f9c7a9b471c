/*
 * Filters and rotates pixels on the CPU. The grid filters rewrite their argument in place, walking
 * from row 0 down and from left to right, and read surrounding pixels through Neighbourhood, which
 * repeats the border outwards. Rotation works differently: it leaves the source texture alone, has
 * rotateSquare fill a flat array, and uploads that into a new texture. The neighbour search
 * changes nothing and returns flat indices. Each filter makes its pixels opaque.
 */
#include "toolkit/texture_manager_extensions.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace VelkTools {

using engine::Color32;

namespace {

// The filters calculate in int and come here last; a plain cast would wrap 260 round to 4.
std::uint8_t ClampByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// The pixels around (row, column) with indices clamped into the grid.
struct Neighbourhood {
    // A reference, not a copy: reads see whatever the running filter has already written. The grid
    // must have at least one cell, as clamping needs a valid range.
    const Grid2D<Color32>& grid;
    int row;
    int column;

    const Color32& at(int rowOffset, int columnOffset) const {
        return grid(std::clamp(row + rowOffset, 0, grid.rows() - 1), std::clamp(column + columnOffset, 0, grid.columns() - 1));
    }
};

// Truncates toward zero a window bound that may lie anywhere, into a loop bound in [-1, limit + 1]:
// bounds beyond that would give the same (empty) loop, and the conversion stays defined.
int LoopBound(float value, int limit) { return static_cast<int>(std::clamp(value, -1.0f, static_cast<float>(limit) + 1)); }

}  // namespace

// Collects the pixels strictly closer than the radius, keyed by y * columns + x; the mapped value
// is the radius itself, not the distance. Around (5, 5) in a 10 x 10 grid, radius 2 finds the 3 x
// 3 block, because a pixel two steps away has squared distance 4, which is not below 4. Radius 0
// finds nothing.
std::map<int, float> TextureManagerExtensions::GetNeighbourPixels(const Grid2D<Color32>& grid, glm::vec2 pixel, int radius) {
    std::map<int, float> found;
    if (!std::isfinite(pixel.x) || !std::isfinite(pixel.y)) return found;
    const int columns = grid.columns();
    const int rows = grid.rows();
    const auto r = static_cast<float>(radius);
    float startX = pixel.x - r;
    if (startX <= 0) startX = 0;
    float endX = pixel.x + r;
    if (endX > static_cast<float>(columns - 1)) endX = static_cast<float>(columns - 1);
    float startY = pixel.y - r;
    if (startY <= 0) startY = 0;
    float endY = pixel.y + r;
    if (endY > static_cast<float>(rows - 1)) endY = static_cast<float>(rows - 1);

    // In double: radius * radius in int overflows from radius 46341 on.
    const double limit = static_cast<double>(radius) * static_cast<double>(radius);
    // The window only limits the work, and the distance test decides. A fractional start such as
    // 2.7 truncates to 2, adding a candidate that the test then judges.
    const int lastX = LoopBound(endX, columns);
    const int lastY = LoopBound(endY, rows);
    for (int x = LoopBound(startX, columns); x <= lastX; ++x) {
        for (int y = LoopBound(startY, rows); y <= lastY; ++y) {
            const double dx = static_cast<double>(x) - static_cast<double>(pixel.x);
            const double dy = static_cast<double>(y) - static_cast<double>(pixel.y);
            if (dx * dx + dy * dy < limit) found[y * columns + x] = r;
        }
    }
    return found;
}

void TextureManagerExtensions::ConvertToBlackWhite(std::span<Color32> pixels) {
    for (Color32& pixel : pixels) {
        float grey = 0.59f * static_cast<float>(pixel.g);
        grey += 0.30f * static_cast<float>(pixel.r);
        grey += 0.11f * static_cast<float>(pixel.b);
        // The weights add up to 1, so the result fits a byte, and the fraction is cut off: (100,
        // 200, 50) gives 118 + 30 + 5.5 = 153.5, stored as 153.
        const auto value = static_cast<std::uint8_t>(static_cast<int>(grey));
        pixel = Color32{value, value, value, 255};
    }
}

void TextureManagerExtensions::ApplyLaplacian(Grid2D<Color32>& grid) {
    for (int row = 0; row < grid.rows(); ++row) {
        for (int column = 0; column < grid.columns(); ++column) {
            const Neighbourhood around{grid, row, column};
            // Copied, while the four neighbours are references. Away from the border, up and left
            // already hold sharpened values and down and right still hold the old ones, so
            // changing the loop order changes the picture.
            const Color32 centre = grid(row, column);
            const Color32& up = around.at(-1, 0);
            const Color32& down = around.at(1, 0);
            const Color32& right = around.at(0, 1);
            const Color32& left = around.at(0, -1);
            const auto sharpen = [&](std::uint8_t Color32::*channel) {
                // A flat area keeps its value, since 5v - 4v = v. A centre of 100 among neighbours
                // of 90 becomes 500 - 360 = 140.
                return ClampByte(5 * centre.*channel - (down.*channel + up.*channel + right.*channel + left.*channel));
            };
            grid(row, column) = Color32{sharpen(&Color32::r), sharpen(&Color32::g), sharpen(&Color32::b), 255};
        }
    }
}

void TextureManagerExtensions::Unsharp(Grid2D<Color32>& grid) {
    for (int row = 0; row < grid.rows(); ++row) {
        for (int column = 0; column < grid.columns(); ++column) {
            const Neighbourhood around{grid, row, column};
            // The centre must stay last, because it is read back as samples[8].
            const std::array<Color32, 9> samples = {around.at(-1, 0), around.at(1, 0),  around.at(0, 1),
                                                    around.at(0, -1), around.at(-1, 1), around.at(-1, -1),
                                                    around.at(1, 1),  around.at(1, -1), around.at(0, 0)};
            const Color32 centre = samples[8];
            const auto brighten = [&](std::uint8_t Color32::*channel) {
                int sum = 0;
                for (const Color32& sample : samples) sum += sample.*channel;
                const int average = sum / 9;
                // Dark surroundings lift a pixel most, by up to 31. In a uniform area of 140 the
                // gain is 115 / 8 = 14, giving 154.
                return ClampByte(centre.*channel + (255 - average) / 8);
            };
            std::uint8_t r = brighten(&Color32::r);
            std::uint8_t g = brighten(&Color32::g);
            std::uint8_t b = brighten(&Color32::b);
            const double grey = 0.59 * g + 0.3 * r + 0.11 * b;
            // Tested on the brightened values: a uniform 150 rises to 163 and turns white, whereas
            // 154 stays as it is.
            if (grey > 160.0) r = g = b = 255;
            grid(row, column) = Color32{r, g, b, 255};
        }
    }
}

std::shared_ptr<engine::Texture> TextureManagerExtensions::RotateImage(const engine::Texture& texture, float angle) {
    auto rotatedTexture = std::make_shared<engine::Texture>(texture.width(), texture.height());
    // The angle arrives in degrees, and sin and cos need radians.
    const double phi = static_cast<double>(angle) * 0.017453292519943295;
    const std::vector<Color32> rotated = rotateSquare(texture.pixels(), phi, texture);
    // The new texture has the source's size, so the centred copy of the rotated pixels is one to one.
    rotatedTexture->SetPixels(rotated);
    rotatedTexture->Apply();
    return rotatedTexture;
}

// Works backwards: each target pixel looks up the source pixel that lands on it, so the result has
// no gaps. At a quarter turn in a 4 x 4 image, target (3, 2) lies at offset (1, 0) from the centre
// (2, 2) and takes source (2, 1). The size never grows, so corners turned outside are lost.
std::vector<Color32> TextureManagerExtensions::rotateSquare(const std::vector<Color32>& arr, double phi,
                                                            const engine::Texture& texture) {
    const double s = std::sin(phi);
    const double c = std::cos(phi);
    const int width = texture.width();
    const int height = texture.height();
    const int cx = width / 2;
    const int cy = height / 2;
    // The copy only supplies the right size, as the loop overwrites each element.
    std::vector<Color32> output = texture.pixels();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t target = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            // Transparent black remains wherever the turned image does not reach.
            output[target] = Color32{0, 0, 0, 0};
            const double dx = x - cx;
            const double dy = y - cy;
            // Compared in double before any conversion: an angle that is not a number covers nothing.
            const double sx = std::trunc(c * dx + s * dy + cx);
            const double sy = std::trunc(-s * dx + c * dy + cy);
            if (!(sx >= 0 && sx < width && sy >= 0 && sy < height)) continue;
            const std::size_t source = static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(sx);
            // Guards against an array shorter than the texture's pixel count.
            if (source < arr.size()) output[target] = arr[source];
        }
    }
    return output;
}

}  // namespace VelkTools
