// Measures, fits and bounding boxes of sprite objects and UI image trees, and the pixel under a position.
#include "toolkit/sprite_attributes.h"

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/texture_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using engine::Rect;
using VelkTools::SpriteAttributes;

// The tolerance is four units in the last place and so relative to the value; around an expected 0
// it leaves practically no room. Failures are reported at these lines, not at the call.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

class SpriteAttributesTest : public ::testing::Test {
protected:
    // An object drawing a 200 x 100 pixel sprite (2 x 1 world units, pivot at the centre).
    engine::SceneObject& SpriteObject(const std::string& name, engine::Transform* parent = nullptr) {
        engine::SceneObject& object = world.CreateObject(name, parent);
        object.AddComponent<engine::SpriteRenderer>().sprite =
            VelkTools::TextureManager::CreateSprite(std::make_shared<engine::Texture>(200, 100));
        return object;
    }

    engine::World world;
};

TEST_F(SpriteAttributesTest, MeasuresUseTheWorldScale) {
    engine::SceneObject& parent = world.CreateObject("parent");
    // Pixel measures are texture size times world scale: 0.5 * 2 = 1 keeps the width at 200, and
    // 0.5 * 3 = 1.5 turns the height of 100 into 150. The local scale alone would give 400 and
    // 300.
    parent.transform().SetLocalScale({0.5f, 0.5f, 1});
    engine::SceneObject& object = SpriteObject("sprite", &parent.transform());
    object.transform().SetLocalScale({2, 3, 1});  // world scale (1, 1.5)
    EXPECT_FLOAT_EQ(SpriteAttributes::GetWidthPixel(object), 200);
    EXPECT_FLOAT_EQ(SpriteAttributes::GetHeightPixel(object), 150);
    EXPECT_FLOAT_EQ(SpriteAttributes::GetWidthUnit(object), 2);
    EXPECT_FLOAT_EQ(SpriteAttributes::GetHeightUnit(object), 1.5f);

    // Without a sprite renderer the measures are 0 and the box is empty.
    engine::SceneObject& plain = world.CreateObject("plain");
    EXPECT_EQ(SpriteAttributes::GetWidthPixel(plain), 0);
    EXPECT_EQ(SpriteAttributes::GetHeightUnit(plain), 0);
    ExpectRect(SpriteAttributes::GetBoundingBox(plain), {});
}

TEST_F(SpriteAttributesTest, FitsScaleBothAxesAndTheHeightDecidesLast) {
    engine::SceneObject& object = SpriteObject("sprite");
    object.transform().SetLocalScale({1, 1, 7});
    SpriteAttributes::FitWidth(object, 400);  // 200 pixels wide: twice
    EXPECT_EQ(object.transform().localScale(), glm::vec3(2, 2, 7));
    SpriteAttributes::FitHeight(object, 50);  // 200 pixels high now: a quarter
    EXPECT_EQ(object.transform().localScale(), glm::vec3(0.5f, 0.5f, 7));
    // The two fits run in turn on the current size. At scale 0.5 the sprite is 100 wide, so the
    // width fit multiplies by 10; the sprite is then 500 high and the height fit multiplies by
    // 0.6. The final width is 600, not the 1000 asked for.
    SpriteAttributes::FitWidthAndHeight(object, 1000, 300);  // the width fit makes it 5, then 300 / 500
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 3);
    EXPECT_FLOAT_EQ(object.transform().localScale().y, 3);
    EXPECT_EQ(object.transform().localScale().z, 7);
}

TEST_F(SpriteAttributesTest, NothingToFitLeavesTheScaleAlone) {
    // A sprite scaled flat shows no pixels: fitting it would divide by zero.
    engine::SceneObject& flat = SpriteObject("flat");
    flat.transform().SetLocalScale({0, 1, 1});
    SpriteAttributes::FitWidth(flat, 100);
    EXPECT_EQ(flat.transform().localScale(), glm::vec3(0, 1, 1));
    engine::SceneObject& plain = world.CreateObject("plain");
    SpriteAttributes::FitWidthAndHeight(plain, 100, 100);
    EXPECT_EQ(plain.transform().localScale(), glm::vec3(1, 1, 1));
    // The pivot offset of a flat sprite is taken as 0 rather than a division by zero.
    flat.transform().SetPosition({3, 4, 0});
    // With width 0 the left edge is the position itself, while y still moves down by half the
    // height: 4 - 0.5 = 3.5.
    ExpectRect(SpriteAttributes::GetBoundingBox(flat), {3, 3.5f, 0, 1});
}

TEST_F(SpriteAttributesTest, BoundingBoxAroundThePivot) {
    engine::SceneObject& object = SpriteObject("sprite");
    object.transform().SetPosition({5, 7, 1});
    ExpectRect(SpriteAttributes::GetBoundingBox(object), {4, 6.5f, 2, 1});
    // With a scale the pivot offset stays that of scale 1, as the measure is defined: px = pivot / scaled pixels.
    object.transform().SetLocalScale({2, 1, 1});
    // The pivot share is 100 / 400 = 0.25 of a width of 4, so the offset is 1 as before: the left
    // edge stays at 4 and the gain in width goes to the right.
    ExpectRect(SpriteAttributes::GetBoundingBox(object), {4, 6.5f, 4, 1});
}

TEST_F(SpriteAttributesTest, TreeBoxWidensOverChildrenWithSprites) {
    engine::SceneObject& root = SpriteObject("root");  // (-1, -0.5) to (1, 0.5)
    engine::SceneObject& right = SpriteObject("right", &root.transform());
    right.transform().SetPosition({3, 0, 0});  // (2, -0.5) to (4, 0.5)
    engine::SceneObject& holder = world.CreateObject("holder", &root.transform());
    SpriteObject("low", &holder.transform()).transform().SetPosition({0, -2, 0});  // (-1, -2.5) to (1, -1.5)
    world.CreateObject("empty", &root.transform());
    // The union runs from -1 to 4 across and from -2.5 to 0.5 upwards, hence 5 by 3. The sprite
    // below holder counts although holder has none, so the walk goes on through objects without a
    // sprite.
    ExpectRect(SpriteAttributes::GetBoundingBoxOf2DObject(root), {-1, -2.5f, 5, 3});

    // Without a sprite of its own the box is the children's alone.
    ExpectRect(SpriteAttributes::GetBoundingBoxOf2DObject(holder), {-1, -2.5f, 2, 1});
    engine::SceneObject& bare = world.CreateObject("bare");
    world.CreateObject("child", &bare.transform());
    // When no sprite is found, the lower corner is at 1000000 and the upper one at -1000000, which
    // makes the size -2000000. A negative size therefore means there was nothing to bound.
    ExpectRect(SpriteAttributes::GetBoundingBoxOf2DObject(bare), {1000000, 1000000, -2000000, -2000000});
}

TEST_F(SpriteAttributesTest, CanvasBoxTakesImageRectanglesAndSkipsOtherSubtrees) {
    // The explicit return type matters: with a deduced one the lambda would return the scene
    // object by value instead of a reference.
    const auto widget = [&](const std::string& name, engine::Transform* parent, glm::vec2 size, bool image) -> engine::SceneObject& {
        engine::SceneObject& object = world.CreateObject(name, parent);
        object.AddComponent<engine::RectTransform>().SetSizeDelta(size);
        if (image) object.AddComponent<engine::Image>();
        return object;
    };
    engine::SceneObject& panel = widget("panel", nullptr, {100, 50}, true);    // (-50, -25, 100, 50)
    widget("bar", &panel.transform(), {300, 10}, true);                           // (-150, -5, 300, 10)
    engine::SceneObject& group = widget("group", &panel.transform(), {10, 10}, false);
    widget("huge", &group.transform(), {5000, 5000}, true);                       // under a child without an image
    // Left and width come from bar, bottom and height from panel. Unlike the sprite walk, this one
    // stops at a child without an image, so huge is left out together with group.
    ExpectRect(SpriteAttributes::GetBoundingBoxOfUiCanvas(panel), {-150, -25, 300, 50});
    // Seen from the imageless group itself, its image child counts.
    ExpectRect(SpriteAttributes::GetBoundingBoxOfUiCanvas(group), {-2500, -2500, 5000, 5000});
    engine::SceneObject& bare = widget("bare", nullptr, {10, 10}, false);
    widget("plain", &bare.transform(), {10, 10}, false);
    ExpectRect(SpriteAttributes::GetBoundingBoxOfUiCanvas(bare), {1000000, 1000000, -2000000, -2000000});
}

TEST_F(SpriteAttributesTest, AlphaOfTheRendererColour) {
    engine::SceneObject& object = SpriteObject("sprite");
    object.GetComponent<engine::SpriteRenderer>()->color = {0.1f, 0.2f, 0.3f, 1};
    SpriteAttributes::SetAlpha(object, 0.25f);
    EXPECT_EQ(object.GetComponent<engine::SpriteRenderer>()->color, glm::vec4(0.1f, 0.2f, 0.3f, 0.25f));
    EXPECT_EQ(SpriteAttributes::GetAlpha(object), 0.25f);
    engine::SceneObject& plain = world.CreateObject("plain");
    // Without a renderer the write has no effect and the read gives 0, which a caller cannot tell
    // from a fully transparent sprite.
    SpriteAttributes::SetAlpha(plain, 0.5f);
    EXPECT_EQ(SpriteAttributes::GetAlpha(plain), 0);
}

// ---- the pixel under a position ----------------------------------------------------------------

struct PixelCase {
    // Becomes part of the test name, so it must be unique and consist of letters, digits or
    // underscores.
    std::string label;
    glm::vec2 position;
    int index;
};
// GoogleTest finds this function through the argument type and prints the label in place of the
// raw bytes of the struct.
inline void PrintTo(const PixelCase& c, std::ostream* out) { *out << c.label; }

class PixelOnPositionTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelOnPositionTest, IndexIntoTheBottomFirstFlatArray) {
    engine::World world;
    const engine::SceneObject& unused = world.CreateObject("unused");
    // The rectangle (10, 20) to (50, 40) over a grid of 2 rows and 4 columns.
    const VelkTools::Grid2D<engine::Color32> grid(2, 4);
    // A cell is 40 / 4 = 10 wide and 20 / 2 = 10 high. For (30, 30) the column is (30 - 10) / 10 =
    // 2 and the row (30 - 20) / 10 = 1, so the index is 1 * 4 + 2 = 6.
    EXPECT_EQ(SpriteAttributes::GetPixelOnPosition(unused, {10, 20, 40, 20}, grid, GetParam().position), GetParam().index);
}

// On the edges the plain division lands one past the end: x = 50 gives column 4, which has to
// become 3, and y = 40 gives row 2, which has to become 1. Just outside, as at 50.1, the answer is
// -1 instead.
INSTANTIATE_TEST_SUITE_P(TextureFilters, PixelOnPositionTest,
                         ::testing::Values(PixelCase{"BottomLeft", {11, 21}, 0}, PixelCase{"BottomRight", {49, 21}, 3},
                                           PixelCase{"TopLeft", {11, 39}, 4}, PixelCase{"Middle", {30, 30}, 6},
                                           PixelCase{"TopRight", {49, 39}, 7},
                                           // The right and top edges belong to the last column and row.
                                           PixelCase{"RightEdge", {50, 21}, 3}, PixelCase{"TopEdge", {11, 40}, 4},
                                           PixelCase{"LeftOf", {9.9f, 30}, -1}, PixelCase{"RightOf", {50.1f, 30}, -1},
                                           PixelCase{"Above", {30, 40.1f}, -1}, PixelCase{"Below", {30, 19.9f}, -1}),
                         [](const auto& info) { return info.param.label; });

TEST(PixelOnPositionEdgeTest, EmptyRectangleOrGridHasNoPixel) {
    engine::World world;
    const engine::SceneObject& unused = world.CreateObject("unused");
    const VelkTools::Grid2D<engine::Color32> grid(2, 4);
    // The position lies on the collapsed rectangle itself, so a bounds check alone would let it
    // through to a division by zero. The next case does the same for the height, and the last one
    // has a grid without cells.
    EXPECT_EQ(SpriteAttributes::GetPixelOnPosition(unused, {10, 20, 0, 20}, grid, {10, 30}), -1);
    EXPECT_EQ(SpriteAttributes::GetPixelOnPosition(unused, {10, 20, 40, 0}, grid, {30, 20}), -1);
    EXPECT_EQ(SpriteAttributes::GetPixelOnPosition(unused, {10, 20, 40, 20}, VelkTools::Grid2D<engine::Color32>(), {30, 30}), -1);
}

}  // namespace
