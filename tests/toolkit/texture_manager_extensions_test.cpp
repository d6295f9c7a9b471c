// Pixel filters, the neighbourhood search and rotation of textures, on small grids worked out by hand.
#include "toolkit/texture_manager.h"
#include "toolkit/texture_manager_extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the same namespace as
// Color32. The casts to int matter: a std::uint8_t streams as a character, so a channel of 65
// would print as the letter A.
inline void PrintTo(const Color32& c, std::ostream* out) {
    *out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

namespace {

using engine::Color32;
using VelkTools::Grid2D;
using VelkTools::TextureManagerExtensions;

// Opaque unless told otherwise, so expected values written as Grey(x) also check that a filter has
// set alpha to 255.
Color32 Grey(std::uint8_t value, std::uint8_t alpha = 255) { return {value, value, value, alpha}; }

// ---- neighbours -------------------------------------------------------------------------------------

struct NeighbourCase {
    std::string label;
    glm::vec2 pixel;
    int radius;
    // Listed in ascending order, because the test compares them with the keys of a std::map as it
    // iterates.
    std::vector<int> keys;  // row * 5 + column on a 5 x 5 grid
};
// Without this GoogleTest would dump the struct's bytes as the parameter of a failing case.
inline void PrintTo(const NeighbourCase& c, std::ostream* out) { *out << c.label; }

class NeighbourPixelsTest : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(NeighbourPixelsTest, KeysOfThePixelsStrictlyWithinTheRadius) {
    const NeighbourCase& c = GetParam();
    const Grid2D<Color32> grid(5, 5);
    const std::map<int, float> found = TextureManagerExtensions::GetNeighbourPixels(grid, c.pixel, c.radius);
    std::vector<int> keys;
    for (const auto& [key, value] : found) {
        keys.push_back(key);
        EXPECT_EQ(value, static_cast<float>(c.radius)) << "every entry carries the radius";
    }
    // An exact comparison of the whole list, so a missing key, an extra one or one from outside
    // the grid fails alike.
    EXPECT_EQ(keys, c.keys);
}

// The pixel is given as x, y while keys count rows first: {3, 1} is column 3 of row 1, so its key
// is 1 * 5 + 3 = 8. The comparison is strict, which is why radius 0 finds not even the pixel
// itself and radius 1 finds nothing else: a direct neighbour has dx² + dy² = 1, not below 1. The
// labels become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    TextureFilters, NeighbourPixelsTest,
    ::testing::Values(NeighbourCase{"RadiusZeroFindsNothing", {2, 2}, 0, {}},
                      NeighbourCase{"RadiusOneFindsOnlyThePixel", {3, 1}, 1, {8}},
                      // Offsets with dx² + dy² < 4: the 3 x 3 block around (2, 2).
                      NeighbourCase{"RadiusTwoInTheMiddle", {2, 2}, 2, {6, 7, 8, 11, 12, 13, 16, 17, 18}},
                      NeighbourCase{"CutAtTheTopLeftCorner", {0, 0}, 2, {0, 1, 5, 6}},
                      NeighbourCase{"CutAtTheBottomRightCorner", {4, 4}, 2, {18, 19, 23, 24}},
                      // radius * radius overflows int from 46341 on.
                      NeighbourCase{"HugeRadiusTakesTheWholeGrid", {2, 2}, 50000, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                                                                   13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
                      NeighbourCase{"FarOffTheGrid", {1e30f, -1e30f}, 3, {}},
                      NeighbourCase{"NotANumber", {std::numeric_limits<float>::quiet_NaN(), 1}, 3, {}}),
    [](const auto& info) { return info.param.label; });

// ---- grey -------------------------------------------------------------------------------------------

TEST(TextureFilterTest, BlackWhiteWeighsGreenMostAndMakesItOpaque) {
    // The four alphas all differ from 255, so a filter that passed alpha through would fail on
    // each pixel.
    std::vector<Color32> pixels{{255, 255, 255, 10}, {0, 0, 0, 3}, {10, 200, 30, 0}, {100, 0, 0, 200}};
    TextureManagerExtensions::ConvertToBlackWhite(pixels);
    // 0.59 * 200 + 0.30 * 10 + 0.11 * 30 = 124.3 and 0.30 * 100 = 30, truncated.
    EXPECT_EQ(pixels, (std::vector<Color32>{Grey(255), Grey(0), Grey(124), Grey(30)}));
}

// ---- sharpening cross ---------------------------------------------------------------------------------

TEST(TextureFilterTest, LaplacianKeepsAUniformGridAndMakesItOpaque) {
    // A neighbour beyond the edge counts as the pixel's own value, so each channel gives 5v - 4v =
    // v everywhere, for example 5 * 40 - 160 = 40. Only alpha may change, from 17 to 255.
    Grid2D<Color32> grid(3, 4, Color32{40, 90, 200, 17});
    TextureManagerExtensions::ApplyLaplacian(grid);
    EXPECT_EQ(grid, Grid2D<Color32>(3, 4, Color32{40, 90, 200, 255}));
}

TEST(TextureFilterTest, LaplacianSeesItsLeftNeighbourAlreadyChanged) {
    // One row 10 50 10 (red only). Left pixel: 5*10 - (10 + 10 + 50 + 10) < 0, so 0; the middle then sees
    // that 0 on its left: 5*50 - (50 + 50 + 10 + 0) = 140 (130 had the old 10 been used); the right one
    // sees 140: 50 - (10 + 10 + 10 + 140) < 0.
    Grid2D<Color32> row(1, 3);
    row(0, 0) = {10, 0, 0, 0};
    row(0, 1) = {50, 0, 0, 0};
    row(0, 2) = {10, 0, 0, 0};
    // The filter works in place, from left to right along the row, so each result feeds the next
    // pixel. Writing into a separate grid would change the expected numbers below.
    TextureManagerExtensions::ApplyLaplacian(row);
    EXPECT_EQ(row(0, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(row(0, 1), (Color32{140, 0, 0, 255}));
    // The sum is 50 - 170 = -120. It has to be clamped to 0; wrapping into a byte would give 136.
    EXPECT_EQ(row(0, 2), (Color32{0, 0, 0, 255}));

    // A column: up is row - 1, so the bright bottom pixel is sharpened against the changed one above.
    Grid2D<Color32> column(2, 1);
    column(0, 0) = Grey(20);
    column(1, 0) = Grey(60);
    TextureManagerExtensions::ApplyLaplacian(column);
    EXPECT_EQ(column(0, 0), Grey(0));    // 100 - (60 + 20 + 20 + 20)
    // With the old 20 above it, this would be 300 - (60 + 20 + 60 + 60) = 100, so 120 shows that
    // rows are also changed in place, top first.
    EXPECT_EQ(column(1, 0), Grey(120));  // 300 - (60 + 0 + 60 + 60)
}

// ---- brightening unsharp ------------------------------------------------------------------------------

TEST(TextureFilterTest, UnsharpOnAThreeByThreeGridOfHundred) {
    // Alpha starts at 9 while Grey(119) and Grey(118) expect 255, so opacity is checked along with
    // the brightening.
    Grid2D<Color32> grid(3, 3, Grey(100, 9));
    TextureManagerExtensions::Unsharp(grid);
    for (int r = 0; r < 3; ++r) {
        // A uniform grid does not stay uniform here: the pixel at (0, 0) ends one step brighter
        // than the other eight. The row and column are streamed because the loop would otherwise
        // not tell which pixel failed.
        for (int c = 0; c < 3; ++c) EXPECT_EQ(grid(r, c), Grey(r == 0 && c == 0 ? 119 : 118)) << r << ", " << c;
    }
}

TEST(TextureFilterTest, UnsharpTurnsPixelsAboveTheGreyThresholdWhite) {
    // Starting from 150, the four pixels end on both sides of the threshold: the two on the
    // diagonal pass it and turn white, the other two land exactly on 160 and stay grey.
    Grid2D<Color32> grid(2, 2, Grey(150));
    TextureManagerExtensions::Unsharp(grid);
    EXPECT_EQ(grid(0, 0), Grey(255));
    EXPECT_EQ(grid(0, 1), Grey(160)) << "grey exactly 160 is not above the threshold";
    EXPECT_EQ(grid(1, 0), Grey(160));
    EXPECT_EQ(grid(1, 1), Grey(255));
}

// ---- rotation -------------------------------------------------------------------------------------------

engine::Texture Pattern(int width, int height) {
    // Red encodes the column and green the row, so each pixel is distinct and a misplaced one
    // shows up. That holds up to 246 columns (10 + 245 = 255) and 236 rows; beyond that the casts
    // wrap. Alpha 200 keeps covered pixels apart from the transparent Color32{}.
    engine::Texture texture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture.SetPixel(x, y, {static_cast<std::uint8_t>(10 + x), static_cast<std::uint8_t>(20 + y), 7, 200});
        }
    }
    return texture;
}

TEST(TextureFilterTest, RotateByZeroIsAnExactAppliedCopy) {
    // Width and height differ, so swapping them would be noticed.
    const engine::Texture source = Pattern(6, 4);
    const auto rotated = TextureManagerExtensions::RotateImage(source, 0);
    ASSERT_TRUE(rotated);
    EXPECT_EQ(rotated->width(), 6);
    EXPECT_EQ(rotated->height(), 4);
    EXPECT_EQ(rotated->pixels(), source.pixels());
    EXPECT_GT(rotated->version(), 0u) << "the new texture's pixels were applied";
    EXPECT_TRUE(rotated->mipmaps());
}

TEST(TextureFilterTest, RotateByFortyFiveLeavesTheUncoveredCornersTransparent) {
    const engine::Texture source = Pattern(16, 16);
    const auto rotated = TextureManagerExtensions::RotateImage(source, 45);
    // A 16 pixel square turned by 45 degrees has its edges 8 pixels from the centre along the
    // diagonals. The corner pixels lie roughly 10 to 11 pixels out, so nothing of the source
    // reaches them.
    for (const auto& [x, y] : {std::pair{0, 0}, {15, 0}, {0, 15}, {15, 15}}) {
        EXPECT_EQ(rotated->GetPixel(x, y), Color32{}) << x << ", " << y;
    }
    EXPECT_EQ(rotated->GetPixel(8, 8), source.GetPixel(8, 8)) << "the centre stays";
    EXPECT_EQ(source.pixels(), Pattern(16, 16).pixels()) << "the source is not changed";
}

TEST(TextureFilterTest, RotateByAnAngleThatIsNotANumberCoversNothing) {
    const engine::Texture source = Pattern(4, 4);
    // The sine and cosine of infinity are NaN too, so both angles lead to source positions that
    // are not numbers.
    for (const float angle : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        const auto rotated = TextureManagerExtensions::RotateImage(source, angle);
        // A 4 x 4 texture has 16 pixels, and each must be the default Color32, as in the uncovered
        // corners above.
        EXPECT_EQ(rotated->pixels(), std::vector<Color32>(16)) << angle;
    }
}

}  // namespace
