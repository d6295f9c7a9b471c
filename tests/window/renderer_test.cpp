// The whole frame, scene and UI: the scene drawn smaller and stretched over the window under a sharp UI.
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/support/allocation_counter.h"
#include "tests/window/gl_context.h"
#include "tests/window/shape_scene.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The window tests' shape scene (a camera over a grey ground with a red box on it, some sky at the top) and a white UI
// square in the middle of the lower half.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        const auto built = renderer.Init(engine::FontFile());
        ASSERT_TRUE(built.ok()) << built.error();
        windowtest::BuildShapeScene(world);
        engine::SceneObject& canvas = uitest::MakeCanvas(world);
        uitest::MakeImage(world, "Square", canvas, {540, 480}, {200, 200}).GetComponent<engine::Image>()->color =
            {1, 1, 1, 1};
    }

    engine::Texture Frame(float scale) {
        renderer.SetSceneScale(scale);
        renderer.Draw(world, gl.viewport());
        return renderer.ReadFrame(gl.viewport());
    }

    coaster_test::ClassWideReset reset;
    coaster_test::GlContext gl;
    engine::World world;
    engine::Renderer renderer;
};

int Difference(engine::Color32 a, engine::Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST_F(RendererTest, AHalfScaleSceneCoversTheWholeWindowAsAtFullScaleWithTheUiUnchanged) {
    const engine::Texture full = Frame(1);
    const engine::Texture half = Frame(0.5f);
    const glm::ivec2 size = gl.viewport();
    // Every corner and the middle of each side shows the same scene (sky above, ground below), only softer.
    for (const glm::ivec2 at : {glm::ivec2{0, 0}, {size.x - 1, 0}, {0, size.y - 1}, {size.x - 1, size.y - 1},
                                {size.x / 2, 0}, {size.x / 2, size.y - 1}, {0, size.y / 2}, {size.x - 1, size.y / 2}}) {
        EXPECT_LE(Difference(full.GetPixel(at.x, at.y), half.GetPixel(at.x, at.y)), 24) << at.x << ", " << at.y;
    }
    long total = 0;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) total += Difference(full.GetPixel(x, y), half.GetPixel(x, y));
    }
    EXPECT_LT(static_cast<double>(total) / (size.x * size.y), 4.0);
    // The UI is drawn at the window's resolution over both: its edge is the same pixel for pixel.
    const int squareLeft = size.x / 2 - size.x * 100 / 1080;
    const int squareMiddle = size.y / 4;
    for (int x = squareLeft - 2; x <= squareLeft + 2; ++x) {
        EXPECT_EQ(full.GetPixel(x, squareMiddle), half.GetPixel(x, squareMiddle)) << x;
    }
    EXPECT_EQ(half.GetPixel(size.x / 2, squareMiddle), (engine::Color32{255, 255, 255, 255}));
}

TEST_F(RendererTest, AScaledFrameAllocatesNothingOnceWarm) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build allocates through its own runtime";
#endif
    renderer.SetSceneScale(0.5f);
    for (int i = 0; i < 5; ++i) renderer.Draw(world, gl.viewport());
    const std::uint64_t before = coaster_test::AllocationCount();
    for (int i = 0; i < 5; ++i) renderer.Draw(world, gl.viewport());
    EXPECT_EQ(coaster_test::AllocationCount(), before);
}

}  // namespace
