// Flat pixel arrays and grids, quarter turns and mirrors of grids, and sprites over whole textures.
#include "toolkit/texture_manager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using VelkTools::Grid2D;
using VelkTools::TextureManager;

// Builds a grid from rows written as they read on the page, top row first. The column count comes
// from the first row, so the others must be at least as long; no rows at all gives a 0 x 0 grid.
Grid2D<int> GridOf(const std::vector<std::vector<int>>& rows) {
    Grid2D<int> grid(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.columns(); ++c) grid(r, c) = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    }
    return grid;
}

TEST(TextureManagerTest, FlatArrayBecomesAGridWithTheBottomRowLast) {
    // Flat order is bottom row first: 0 1 2 is the bottom row, 3 4 5 the top.
    const std::vector<int> flat{0, 1, 2, 3, 4, 5};
    // The arguments are width, then height, while Grid2D takes rows first. Flat index 3 starts the
    // upper row and lands at grid(0, 0).
    const Grid2D<int> grid = TextureManager::ConvertTo2Dimension(flat, 3, 2);
    EXPECT_EQ(grid, GridOf({{3, 4, 5}, {0, 1, 2}}));
    EXPECT_EQ(TextureManager::ConvertTo1Dimension(grid), flat);

    const std::vector<int> column{7, 8, 9};
    EXPECT_EQ(TextureManager::ConvertTo2Dimension(column, 1, 3), GridOf({{9}, {8}, {7}}));
    EXPECT_EQ(TextureManager::ConvertTo1Dimension(TextureManager::ConvertTo2Dimension(column, 1, 3)), column);
    // Zero columns times four rows is zero elements, so the empty array fits and is not refused.
    EXPECT_TRUE(TextureManager::ConvertTo1Dimension(TextureManager::ConvertTo2Dimension(std::vector<int>{}, 0, 4)).empty());
}

TEST(TextureManagerTest, FlatArrayOfTheWrongSizeIsRefused) {
    const std::vector<int> five{1, 2, 3, 4, 5};
    EXPECT_THROW(TextureManager::ConvertTo2Dimension(five, 3, 2), std::invalid_argument);
    EXPECT_THROW(TextureManager::ConvertTo2Dimension(five, 0, 2), std::invalid_argument) << "no division by a zero width";
    // -5 * -1 is 5, which equals the element count, so comparing the product alone would let this
    // through.
    EXPECT_THROW(TextureManager::ConvertTo2Dimension(five, -5, -1), std::invalid_argument);
    // A product that would overflow int is no match either.
    EXPECT_THROW(TextureManager::ConvertTo2Dimension(five, 65536, 65536), std::invalid_argument);
}

TEST(TextureManagerTest, QuarterTurnsAndMirrorOfATwoByThreeGrid) {
    const Grid2D<int> grid = GridOf({{1, 2, 3}, {4, 5, 6}});
    // With R rows, the value at (r, c) moves to (c, R - 1 - r): the 1 at (0, 0) goes to (0, 1),
    // and 2 x 3 becomes 3 x 2.
    EXPECT_EQ(TextureManager::RotateClockWiseAsync(grid), GridOf({{4, 1}, {5, 2}, {6, 3}}));
    // With C columns, (r, c) moves to (C - 1 - c, r): the 1 at (0, 0) goes to (2, 0).
    EXPECT_EQ(TextureManager::RotateCounterClockWiseAsync(grid), GridOf({{3, 6}, {2, 5}, {1, 4}}));
    EXPECT_EQ(TextureManager::MirrorAxisYAsync(grid), GridOf({{3, 2, 1}, {6, 5, 4}}));
    EXPECT_EQ(grid, GridOf({{1, 2, 3}, {4, 5, 6}})) << "the input is not changed";
}

TEST(TextureManagerTest, TurnsAndMirrorsCancel) {
    // Three rows by four columns with distinct values, so a wrong shape or a swapped pair cannot
    // cancel out unnoticed.
    const Grid2D<int> grid = GridOf({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}});
    Grid2D<int> turned = grid;
    for (int i = 0; i < 4; ++i) turned = TextureManager::RotateClockWiseAsync(turned);
    EXPECT_EQ(turned, grid);
    EXPECT_EQ(TextureManager::RotateCounterClockWiseAsync(TextureManager::RotateClockWiseAsync(grid)), grid);
    EXPECT_EQ(TextureManager::RotateClockWiseAsync(TextureManager::RotateCounterClockWiseAsync(grid)), grid);
    EXPECT_EQ(TextureManager::MirrorAxisYAsync(TextureManager::MirrorAxisYAsync(grid)), grid);
    EXPECT_EQ(TextureManager::RotateClockWiseAsync(Grid2D<int>()), Grid2D<int>());
}

TEST(TextureManagerTest, SpriteCoversTheWholeTexture) {
    const auto texture = std::make_shared<engine::Texture>(300, 150);
    const auto sprite = TextureManager::CreateSprite(texture);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), texture);
    EXPECT_EQ(sprite->rect().size(), glm::vec2(300, 150));
    EXPECT_EQ(sprite->rect().min(), glm::vec2(0, 0));
    EXPECT_EQ(sprite->pivot(), glm::vec2(150, 75));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100);
    // The rectangle's size over the pixels per unit: 300 / 100 = 3 and 150 / 100 = 1.5.
    EXPECT_EQ(sprite->boundsSize(), glm::vec2(3, 1.5f));
    EXPECT_EQ(TextureManager::CreateSprite(nullptr), nullptr);
}

}  // namespace
