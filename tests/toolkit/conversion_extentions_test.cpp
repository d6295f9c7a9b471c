// Screen to canvas positions, 2D rotation, the right axis, x-z projections and the distance test.
#include "toolkit/extensions/conversion_extentions.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/platform/trace_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using VelkTools::Extentions::ConversionExtentions;

// Compares per component with a tolerance, because sines and cosines of angles such as 90 degrees
// do not come out as exact zeros and ones in floating point.
void ExpectVec(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class ScreenToCanvasTest : public ::testing::Test {
protected:
    // Neither the render mode nor the screen size is set here. The tests rely on the defaults: a
    // mode the conversion accepts and a screen of 1080 by 1920 pixels.
    ScreenToCanvasTest() {
        engine::SceneObject& object = world.CreateObject("Canvas");
        canvas = &object.AddComponent<engine::Canvas>();
        object.AddComponent<engine::RectTransform>();
    }
    engine::World world;
    engine::Canvas* canvas = nullptr;
};

// At the reference size the conversion just subtracts half the screen: (270, 1440) becomes 270 -
// 540 = -270 and 1440 - 960 = 480.
TEST_F(ScreenToCanvasTest, ScreenPixelsBecomeCanvasUnitsFromTheCentre) {
    struct Case {
        glm::vec2 screen;
        glm::vec2 canvas;
    };
    for (const Case& c : {Case{{540, 960}, {0, 0}}, Case{{0, 0}, {-540, -960}}, Case{{1080, 1920}, {540, 960}},
                          Case{{270, 1440}, {-270, 480}}}) {
        ExpectVec(ConversionExtentions::ScreenToCanvasPosition(c.screen, *canvas), c.canvas);
    }
    // A half-size screen keeps the canvas at its reference size: one pixel is two canvas units.
    world.SetScreenSize({540, 960});
    ExpectVec(ConversionExtentions::ScreenToCanvasPosition({0, 0}, *canvas), {-540, -960});
    // Scaled by 2 and then centred: 405 * 2 - 540 = 270 and 240 * 2 - 960 = -480.
    ExpectVec(ConversionExtentions::ScreenToCanvasPosition({405, 240}, *canvas), {270, -480});
}

TEST_F(ScreenToCanvasTest, OtherRenderModesLogAndGiveZero) {
    const coaster_test::TraceCapture trace;
    const engine::Log::Quiet quiet;
    for (const auto mode : {engine::RenderMode::ScreenSpaceOverlay, engine::RenderMode::WorldSpace}) {
        canvas->renderMode = mode;
        EXPECT_EQ(ConversionExtentions::ScreenToCanvasPosition({100, 100}, *canvas), glm::vec2(0, 0));
    }
    const std::string line = "RenderMode should be ScreenSpaceCamera. Other render modes not supported yet!";
    // Two calls give two equal lines, so the message is logged on each call and not once per
    // canvas.
    EXPECT_EQ(trace.ErrorTexts(), (std::vector<std::string>{line, line}));
}

TEST_F(ScreenToCanvasTest, ScreenWithoutExtentGivesTheCentreNotNaN) {
    // Dividing by a zero extent would give NaN or infinity, and EXPECT_NEAR fails on either, so
    // this also checks that the division is avoided.
    world.SetScreenSize({0, 0});
    ExpectVec(ConversionExtentions::ScreenToCanvasPosition({10, 10}, *canvas), {0, 0});
}

// Positive angles turn x towards y: x' = x cos - y sin and y' = x sin + y cos. For (1, 1) at 45
// degrees that is 0 and 2 * 0.7071 = 1.4142.
TEST(ConversionExtentionsTest, RotateCounterClockwiseByDegrees) {
    struct Case {
        glm::vec2 v;
        float degrees;
        glm::vec2 rotated;
    };
    for (const Case& c : {Case{{1, 0}, 90, {0, 1}}, Case{{0, 1}, 90, {-1, 0}}, Case{{1, 0}, -90, {0, -1}},
                          Case{{2, 3}, 0, {2, 3}}, Case{{2, 3}, 180, {-2, -3}}, Case{{1, 1}, 45, {0, 1.4142135f}}}) {
        ExpectVec(ConversionExtentions::Rotate(c.v, c.degrees), c.rotated);
    }
}

TEST(ConversionExtentionsTest, RightIsTheCrossOfTheOffsetAndTheReversedAxis) {
    EXPECT_EQ(ConversionExtentions::Right({1, 0, 0}, {0, 1, 0}), glm::vec3(0, 0, -1));
    // By components: 2*0 - 4*(-1) = 4, then 4*(-1) - 1*0 = -4, then 1*(-1) - 2*(-1) = 1. Small
    // whole numbers are exact in float, so EXPECT_EQ is enough.
    EXPECT_EQ(ConversionExtentions::Right({0, 0, 1}, {0, 1, 0}), glm::vec3(1, 0, 0));
    // (2, 3, 4) - (1, 1, 0) = (1, 2, 4); crossed with (-1, -1, 0).
    EXPECT_EQ(ConversionExtentions::Right({2, 3, 4}, {1, 1, 0}), glm::vec3(4, -4, 1));
}

TEST(ConversionExtentionsTest, ProjectionsOntoAndFromTheGround) {
    EXPECT_EQ(ConversionExtentions::XZ({1, 2, 3}), glm::vec2(1, 3));
    // The second argument becomes the height y, between the two given components.
    EXPECT_EQ(ConversionExtentions::X_Z({1, 3}, 2), glm::vec3(1, 2, 3));
}

TEST(ConversionExtentionsTest, DistanceCheckIsStrict) {
    EXPECT_FALSE(ConversionExtentions::DistanceCheck({0, 0, 0}, {3, 4, 0}, 5)) << "exactly at the distance";
    EXPECT_TRUE(ConversionExtentions::DistanceCheck({0, 0, 0}, {3, 4, 0}, 5.001f));
    EXPECT_TRUE(ConversionExtentions::DistanceCheck({1, 1, 1}, {1, 1, 1}, 0.001f));
    EXPECT_FALSE(ConversionExtentions::DistanceCheck({1, 1, 1}, {1, 1, 1}, 0));
    // Squares are compared, so the sign of the limit is lost: 1 < 4 holds for -2 just as for 2.
    // The same comparison makes 25 < 25 and 0 < 0 false in the cases above.
    EXPECT_TRUE(ConversionExtentions::DistanceCheck({0, 0, 0}, {0, 0, 1}, -2)) << "the distance is squared";
}

}  // namespace
