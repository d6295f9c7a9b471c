// Layout of UI widgets: canvas scale, anchors, pivots and sizes, and screen rectangles through parents.
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_scene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using engine::Rect;

void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

// ---- canvas --------------------------------------------------------------------------------------

struct ScaleCase {
    std::string label;
    glm::vec2 screen;
    float match;
    float factor;
};
inline void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.label; }

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, FactorFollowsTheScreenAndTheCanvasCoversIt) {
    const ScaleCase& c = GetParam();
    engine::World world;
    world.SetScreenSize(c.screen);
    engine::SceneObject& object = uitest::MakeCanvas(world);
    auto& canvas = *object.GetComponent<engine::Canvas>();
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-5f);
    // The root canvas is the screen in canvas units, centred on its origin; its rect transform agrees.
    const glm::vec2 size = c.screen / c.factor;
    ExpectRect(canvas.rect(), {-size.x / 2, -size.y / 2, size.x, size.y});
    ExpectRect(object.GetComponent<engine::RectTransform>()->rect(), canvas.rect());
    ExpectRect(*object.GetComponent<engine::RectTransform>()->screenRect(), {0, 0, c.screen.x, c.screen.y});
}

INSTANTIATE_TEST_SUITE_P(
    UiLayout, CanvasScaleTest,
    ::testing::Values(ScaleCase{"HeadlessScreen", {1080, 1920}, 0.5f, 1},
                      ScaleCase{"HalfSizePhone", {540, 960}, 0.5f, 0.5f},
                      // Twice as wide as the reference: width alone, height alone, the geometric middle.
                      ScaleCase{"WideMatchWidth", {2160, 1920}, 0, 2},
                      ScaleCase{"WideMatchHeight", {2160, 1920}, 1, 1},
                      ScaleCase{"WideBlend", {2160, 1920}, 0.5f, 1.4142135f},
                      ScaleCase{"NoScreenYet", {0, 0}, 0.5f, 1}),
    [](const auto& info) { return info.param.label; });

// ---- anchors, pivot, size --------------------------------------------------------------------------

struct LayoutCase {
    std::string label;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect local;   // rect()
    Rect screen;  // screenRect() on the 1080 x 1920 canvas
};
inline void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.label; }

class RectLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutTest, AnchorsPivotAndSizePlaceTheWidget) {
    const LayoutCase& c = GetParam();
    engine::World world;
    engine::SceneObject& canvas = uitest::MakeCanvas(world);
    auto& widget = world.CreateObject("widget", &canvas.transform()).AddComponent<engine::RectTransform>();
    widget.SetAnchors(c.anchorMin, c.anchorMax);
    widget.SetPivot(c.pivot);
    widget.SetSizeDelta(c.sizeDelta);
    widget.SetAnchoredPosition(c.anchoredPosition);

    ExpectRect(widget.rect(), c.local);
    ExpectRect(*widget.screenRect(), c.screen);
    EXPECT_NEAR(widget.anchoredPosition().x, c.anchoredPosition.x, 1e-3f);
    EXPECT_NEAR(widget.anchoredPosition().y, c.anchoredPosition.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    UiLayout, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"CentredDefault", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100},
                   {-50, -50, 100, 100}, {490, 910, 100, 100}},
        LayoutCase{"StretchedOverTheCanvas", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
                   {-540, -960, 1080, 1920}, {0, 0, 1080, 1920}},
        // Pinned to the top-left corner by its own top-left corner, 20 in and 30 down.
        LayoutCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {0, -50, 100, 50}, {20, 1840, 100, 50}},
        // A bottom bar: full width less 40 of margins, 200 high, its bottom edge 10 up.
        LayoutCase{"BottomBarWithMargins", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 200}, {-520, 0, 1040, 200},
                   {20, 10, 1040, 200}},
        LayoutCase{"RightEdgeByPivot", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 100}, {300, 80}, {-300, -40, 300, 80},
                   {775, 1020, 300, 80}}),
    [](const auto& info) { return info.param.label; });

// ---- through parents ---------------------------------------------------------------------------------

class RectHierarchyTest : public ::testing::Test {
protected:
    engine::World world;
    engine::SceneObject& canvas = uitest::MakeCanvas(world);
};

TEST_F(RectHierarchyTest, ChildLaysOutInItsParentsRectangle) {
    engine::SceneObject& panel = uitest::MakeWidget(world, "panel", canvas, {100, 200}, {400, 300});
    auto& child = *uitest::MakeWidget(world, "child", panel, {0, 0}, {0, 0}).GetComponent<engine::RectTransform>();
    child.SetAnchors({0, 0}, {0.5f, 1});  // the panel's left half
    child.SetSizeDelta({0, 0});
    child.SetAnchoredPosition({0, 0});
    ExpectRect(child.rect(), {-100, -150, 200, 300});
    // Panel's screen rect: centre (640, 1160), 400 x 300; its left half starts at x 440.
    ExpectRect(*child.screenRect(), {440, 1010, 200, 300});
}

TEST_F(RectHierarchyTest, ScaleAndRotationOfParentsReachTheScreen) {
    engine::SceneObject& panel = uitest::MakeWidget(world, "panel", canvas, {0, 0}, {400, 300});
    auto& child = *uitest::MakeWidget(world, "child", panel, {50, 0}, {100, 20}).GetComponent<engine::RectTransform>();

    panel.transform().SetLocalScale({2, 2, 1});
    ExpectRect(*child.screenRect(), {540 + 100 - 100, 960 - 20, 200, 40});

    // A quarter turn counter-clockwise: the child moves above the centre and stands upright.
    panel.transform().SetLocalScale({1, 1, 1});
    panel.transform().SetLocalRotation(engine::Euler(0, 0, 90));
    ExpectRect(*child.screenRect(), {540 - 10, 960 + 50 - 50, 20, 100});
}

TEST_F(RectHierarchyTest, AnchoredPositionIsTheTransformsPositionSeenFromTheAnchors) {
    auto& widget = *uitest::MakeWidget(world, "w", canvas, {0, 0}, {100, 100}).GetComponent<engine::RectTransform>();
    widget.SetAnchors({0, 0}, {0, 0});
    widget.SetAnchoredPosition({60, 70});
    EXPECT_EQ(widget.transform().localPosition(), glm::vec3(-540 + 60, -960 + 70, 0));

    // Moving the transform (a tween does) moves the anchored position with it.
    widget.transform().SetLocalPosition({-540 + 10, -960 + 20, 5});
    EXPECT_EQ(widget.anchoredPosition(), glm::vec2(10, 20));

    // Changing anchors or pivot keeps the anchored position, so the widget moves with its anchor.
    widget.SetAnchors({1, 1}, {1, 1});
    EXPECT_EQ(widget.anchoredPosition(), glm::vec2(10, 20));
    EXPECT_EQ(widget.transform().localPosition(), glm::vec3(540 + 10, 960 + 20, 5));
    widget.SetPivot({0, 0});
    EXPECT_EQ(widget.anchoredPosition(), glm::vec2(10, 20));
    ExpectRect(*widget.screenRect(), {1090, 1940, 100, 100});
}

TEST_F(RectHierarchyTest, ScreenPointsMapToLocalPointsAndBack) {
    engine::SceneObject& panel = uitest::MakeWidget(world, "panel", canvas, {-100, 50}, {400, 300});
    panel.transform().SetLocalRotation(engine::Euler(0, 0, 30));
    panel.transform().SetLocalScale({1.5f, 0.5f, 1});
    const auto& rectTransform = *panel.GetComponent<engine::RectTransform>();
    const glm::vec2 local{37, -12};
    const glm::vec2 screen = *rectTransform.LocalToScreenPoint(local);
    const glm::vec2 back = *rectTransform.ScreenToLocalPoint(screen);
    EXPECT_NEAR(back.x, local.x, 1e-3f);
    EXPECT_NEAR(back.y, local.y, 1e-3f);

    // Scaled flat, no screen point lies on it.
    panel.transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(rectTransform.ScreenToLocalPoint(screen));
}

TEST_F(RectHierarchyTest, OffCanvasOrWorldSpaceHasNoScreenRectangle) {
    auto& loose = world.CreateObject("loose").AddComponent<engine::RectTransform>();
    EXPECT_FALSE(loose.screenRect());
    ExpectRect(loose.rect(), {-50, -50, 100, 100});  // no parent rectangle: the size is sizeDelta

    auto& child = *uitest::MakeWidget(world, "child", canvas, {0, 0}, {10, 10}).GetComponent<engine::RectTransform>();
    canvas.GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    EXPECT_FALSE(child.screenRect());
    // A world-space canvas is sized by its own rect transform.
    ExpectRect(canvas.GetComponent<engine::Canvas>()->rect(), {-50, -50, 100, 100});
}

}  // namespace
