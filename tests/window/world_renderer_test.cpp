#include "engine/anim/particle_system.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_atmosphere.h"
#include "engine/render/scene_shaders.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_renderer.h"
#include "scenes/game_scene.h"
#include "tests/support/allocation_counter.h"
#include "tests/window/gl_context.h"
#include "tests/window/shape_scene.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>

namespace {

using engine::Shape;

// Draws of a frame whatever the number of shapes: one per kind for each of the three mesh details of opaque shapes,
// for the grounds around the camera (drawn after them) and for see-through ones, one per kind for each of two details
// in the shadow map, the sky, the particles, and one per sprite picture (none in these scenes).
constexpr int DrawCallBound = 5 * 4 + 2 * 4 + 1 + 1;

struct Rgb {
    float r, g, b;
    float Brightness() const { return r + g + b; }
    float DistanceTo(glm::vec3 c) const { return glm::length(glm::vec3(r, g, b) - c); }
};

// The window tests' shape scene (see shape_scene.h): a camera over a big grey ground and a red box on it.
class WorldRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        const auto built = renderer.Init();
        ASSERT_TRUE(built.ok()) << built.error();
        const windowtest::ShapeScene scene = windowtest::BuildShapeScene(world);
        camera = scene.camera;
        ground = scene.ground;
        redBox = scene.redBox;
    }

    engine::ShapeRenderer& AddShape(std::string name, Shape shape, glm::vec3 position, glm::vec3 size, glm::vec4 color) {
        return windowtest::AddShape(world, std::move(name), shape, position, size, color);
    }

    void Draw() {
        renderer.Draw(world, gl.viewport());
        frame = std::make_unique<engine::Texture>(reader.ReadFrame(gl.viewport()));
    }

    // The drawn pixel where a world point lands (the world's screen is stretched over the viewport).
    glm::ivec2 PixelOf(glm::vec3 point) const {
        const glm::vec3 screen = camera->WorldToScreenPoint(point);
        const glm::vec2 scale = glm::vec2(gl.viewport()) / world.screenSize();
        return {static_cast<int>(screen.x * scale.x), static_cast<int>(screen.y * scale.y)};
    }

    // The mean colour of a 5 x 5 patch, 0..1.
    Rgb At(glm::ivec2 pixel) const {
        Rgb sum{0, 0, 0};
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const engine::Color32 c = frame->GetPixel(pixel.x + dx, pixel.y + dy);
                sum.r += c.r / 255.0f / 25;
                sum.g += c.g / 255.0f / 25;
                sum.b += c.b / 255.0f / 25;
            }
        }
        return sum;
    }
    Rgb At(glm::vec3 point) const { return At(PixelOf(point)); }

    static bool Reddish(Rgb c) { return c.r > 0.4f && c.r > 2 * c.g && c.r > 2 * c.b; }

    coaster_test::ClassWideReset reset;
    coaster_test::GlContext gl;
    engine::World world;
    engine::WorldRenderer renderer;
    engine::Renderer reader;  // only reads frames back
    engine::Camera* camera = nullptr;
    engine::ShapeRenderer* ground = nullptr;
    engine::ShapeRenderer* redBox = nullptr;
    std::unique_ptr<engine::Texture> frame;
};

TEST_F(WorldRendererTest, ShowsTheBoxLitBySunWithItsShadowUnderAGradientSky) {
    Draw();
    EXPECT_TRUE(Reddish(At(glm::vec3(0, 1, 0)))) << "the red box's centre";

    // The sun is high, behind-left of a view down -x: from +x and a little from -z. Beside the box on the +x
    // side the ground is in sunlight; on the -x side, rays towards the sun run through the box.
    const glm::vec3 towardsSun = engine::atmosphere::TowardsSun();
    const glm::vec3 shadowed(-1.8f, 0, 0.5f);
    const glm::vec3 through = shadowed + towardsSun * (1.5f / towardsSun.y);  // 1.5 m up the ray: inside the box
    ASSERT_LT(std::abs(through.x), 1.0f);
    ASSERT_LT(std::abs(through.z), 1.0f);
    const Rgb sunlit = At(glm::vec3(1.8f, 0, 0.5f));
    const Rgb shade = At(shadowed);
    EXPECT_GT(sunlit.Brightness(), shade.Brightness() + 0.25f) << "sunlit " << sunlit.Brightness() << ", shade "
                                                               << shade.Brightness();

    // The top row is sky: blue leads, and it is bluer than the sky just above the horizon.
    const int horizonRow = PixelOf(camera->transform().position() + glm::vec3(0, 0, 10000)).y;
    const int topRow = gl.viewport().y - 3;
    ASSERT_LT(horizonRow + 10, topRow);
    for (const int x : {20, 270, 520}) {
        const Rgb top = At(glm::ivec2(x, topRow));
        const Rgb low = At(glm::ivec2(x, horizonRow + 4));
        EXPECT_GT(top.b, top.r);
        EXPECT_GE(top.b, top.g);
        EXPECT_GT(low.r - top.r, 0.03f) << "the sky is one colour from the horizon up";
    }
}

TEST_F(WorldRendererTest, FarThingsFadeIntoTheHorizonColour) {
    const glm::vec4 green{0.1f, 0.7f, 0.2f, 1};
    AddShape("Near", Shape::Box, {-4, 1, -4}, {2, 2, 2}, green);
    AddShape("Far", Shape::Box, {0, 10, 200}, {16, 16, 16}, green);
    Draw();
    const glm::vec3 fog = engine::atmosphere::Horizon;
    const Rgb near = At(glm::vec3(-4, 1, -5));  // the faces towards the camera
    const Rgb far = At(glm::vec3(0, 10, 192));
    EXPECT_LT(far.DistanceTo(fog), near.DistanceTo(fog) * 0.5f);
    // Yet it is there: less blue than the sky beside it.
    const Rgb sky = At(glm::vec3(30, 10, 192));
    EXPECT_GT(sky.b - far.b, 0.05f);
}

TEST_F(WorldRendererTest, DrawCallsDoNotGrowWithTheNumberOfShapes) {
    const auto addMany = [&](float z) {
        for (int i = 0; i < 100; ++i) {
            const glm::vec3 at(static_cast<float>(i % 10) * 1.5f - 7, 0.5f, z + static_cast<float>(i / 10));
            const float alpha = i % 7 == 0 ? 0.5f : 1.0f;
            AddShape("Extra", i % 2 ? Shape::Sphere : Shape::Box, at, glm::vec3(0.6f), {0.2f, 0.4f, 0.9f, alpha});
        }
    };
    Draw();
    const engine::RenderCounts alone = renderer.counts();
    EXPECT_LE(alone.drawCalls, DrawCallBound);
    addMany(-4);
    Draw();
    const engine::RenderCounts more = renderer.counts();
    addMany(6);
    Draw();
    const engine::RenderCounts most = renderer.counts();
    EXPECT_LE(more.drawCalls, DrawCallBound);
    EXPECT_EQ(most.drawCalls, more.drawCalls);
    EXPECT_GT(more.instances, alone.instances + 100);
    EXPECT_GT(most.instances, more.instances + 100);
}

TEST_F(WorldRendererTest, ACasterOutOfViewShadowsWhatIsSeenAndOneWhoseShadowFallsOutOfViewIsNotDrawn) {
    // A ground point in view, and a box high up the ray from it towards the sun: above and right of the view.
    const glm::vec3 towardsSun = engine::atmosphere::TowardsSun();
    const glm::vec3 shaded(-4, 0, 6);
    const glm::vec3 high = shaded + towardsSun * (25.0f / towardsSun.y);
    Draw();
    const Rgb before = At(shaded);
    const int alone = renderer.counts().instances;
    AddShape("High", Shape::Box, high, {3, 3, 3}, {0.2f, 0.8f, 0.2f, 1});
    Draw();
    const glm::vec3 onView = camera->WorldToViewportPoint(high);
    ASSERT_TRUE(onView.x > 1.3f || onView.y > 1.3f) << "the box itself is out of view: " << onView.x << ", " << onView.y;
    EXPECT_GT(before.Brightness(), At(shaded).Brightness() + 0.25f) << "its shadow falls on the ground in view";
    EXPECT_EQ(renderer.counts().instances, alone + 1) << "drawn into the shadow map only";

    // Behind the camera, whose shadow falls further behind it: inside the shadow map's box, yet nothing to draw.
    AddShape("Behind", Shape::Box, {0, 1, -20}, {2, 2, 2}, {0.2f, 0.8f, 0.2f, 1});
    Draw();
    EXPECT_EQ(renderer.counts().instances, alone + 1);
}

TEST_F(WorldRendererTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
    Draw();
    const int all = renderer.counts().instances;
    ASSERT_TRUE(Reddish(At(glm::vec3(0, 1, 0))));

    struct Case {
        const char* how;
        void (*hide)(engine::World&, engine::ShapeRenderer&);
        void (*show)(engine::World&, engine::ShapeRenderer&);
    };
    const Case cases[] = {
        {"disabled", [](engine::World&, engine::ShapeRenderer& r) { r.SetEnabled(false); },
         [](engine::World&, engine::ShapeRenderer& r) { r.SetEnabled(true); }},
        {"deactivated", [](engine::World&, engine::ShapeRenderer& r) { r.sceneObject().SetActive(false); },
         [](engine::World&, engine::ShapeRenderer& r) { r.sceneObject().SetActive(true); }},
        {"destroyed", [](engine::World& w, engine::ShapeRenderer& r) { w.Destroy(r.sceneObject()); }, nullptr},
    };
    for (const Case& c : cases) {
        c.hide(world, *redBox);
        Draw();
        EXPECT_FALSE(Reddish(At(glm::vec3(0, 1, 0)))) << c.how;
        EXPECT_LT(renderer.counts().instances, all) << c.how;
        if (c.show) {
            c.show(world, *redBox);
            Draw();
            EXPECT_TRUE(Reddish(At(glm::vec3(0, 1, 0)))) << c.how << ", then shown again";
        }
    }
    // The destroyed object's memory goes at the end of the frame; the renderer holds nothing of it.
    world.Frame(1.0f / 60);
    Draw();
    EXPECT_FALSE(Reddish(At(glm::vec3(0, 1, 0))));
}

// A software rasteriser shades every fragment that passes the depth test, so a ground drawn before what covers it
// costs its pixels twice. Here the fixture's ground lies on a wide meadow and under a long pad whose centre is
// farther than the ground's: each covers much of the view, and none of them may be shaded under another.
TEST_F(WorldRendererTest, LayeredGroundsAreShadedOnlyWhereTheyShow) {
    engine::ShapeRenderer& meadow = AddShape("Meadow", Shape::Box, {0, -1.2f, 0}, {400, 0.2f, 400}, {0.4f, 0.7f, 0.3f, 1});
    engine::ShapeRenderer& pad = AddShape("Pad", Shape::Box, {0, 0.1f, 14}, {30, 0.2f, 30}, {0.6f, 0.5f, 0.3f, 1});
    // Without casters, every sample that passes is a pixel shaded on screen.
    for (engine::ShapeRenderer* shape : {ground, redBox, &meadow, &pad}) shape->castsShadow = false;
    Draw();
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    renderer.Draw(world, gl.viewport());
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint shaded = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &shaded);
    glDeleteQueries(1, &query);
    const glm::ivec2 size = gl.viewport();
    EXPECT_LE(shaded, static_cast<GLuint>(1.02 * size.x * size.y)) << "samples shaded for " << size.x * size.y << " pixels";
    EXPECT_TRUE(Reddish(At(glm::vec3(0, 1, 0)))) << "the box stands on them";
}

TEST_F(WorldRendererTest, WithoutAMainCameraOnlyTheSkyIsDrawn) {
    camera->SetEnabled(false);
    Draw();
    EXPECT_EQ(renderer.counts().drawCalls, 1);
    for (const int y : {10, 480, 950}) {
        const Rgb sky = At(glm::ivec2(270, y));
        EXPECT_GE(sky.b, sky.r) << "row " << y;
        EXPECT_FALSE(Reddish(sky)) << "row " << y;
    }
}

TEST_F(WorldRendererTest, ParticlesShowWhereTheEmitterIs) {
    engine::SceneObject& emitter = world.CreateObject("Sparks");
    emitter.transform().SetPosition({-2, 3, -4});
    emitter.transform().SetRotation(engine::Euler(-90, 0, 0));  // straight up
    auto& particles = emitter.AddComponent<engine::ParticleSystem>();
    particles.startColor = {1, 0, 1, 1};
    particles.startSize = 0.4f;
    particles.startSpeed = 1;
    particles.emissionRate = 60;
    for (int i = 0; i < 20; ++i) world.Frame(1.0f / 60);
    ASSERT_FALSE(particles.particles().empty());
    Draw();
    const glm::ivec2 centre = PixelOf(glm::vec3(-2, 3.2f, -4));
    ASSERT_GT(centre.x, 30);
    int magenta = 0;
    for (int dy = -30; dy <= 30; ++dy) {
        for (int dx = -30; dx <= 30; ++dx) {
            const engine::Color32 c = frame->GetPixel(centre.x + dx, centre.y + dy);
            if (c.r > 150 && c.b > 150 && c.g < 100) ++magenta;
        }
    }
    EXPECT_GT(magenta, 20);
    EXPECT_GE(renderer.counts().instances, static_cast<int>(particles.particles().size()));
}

// A picture whose left half is red and right half green, seen straight on.
TEST_F(WorldRendererTest, SpritesShowTheirPictureFlippedAndUpdated) {
    auto picture = std::make_shared<engine::Texture>(2, 1, false);
    picture->SetPixel(0, 0, {255, 0, 0, 255});
    picture->SetPixel(1, 0, {0, 255, 0, 255});
    picture->Apply();
    engine::SceneObject& object = world.CreateObject("Emoji");
    object.transform().SetPosition({0, 4, -6});
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = std::make_shared<engine::Sprite>(picture, engine::Rect{0, 0, 2, 1}, glm::vec2(0.5f), 1.0f);
    const glm::vec3 right = camera->transform().right();
    const auto left = [&] { return At(glm::vec3(0, 4, -6) - right * 0.5f); };
    const auto rightHalf = [&] { return At(glm::vec3(0, 4, -6) + right * 0.5f); };

    Draw();
    EXPECT_TRUE(Reddish(left()));
    EXPECT_GT(rightHalf().g, 0.5f);
    sprite.flipX = true;
    Draw();
    EXPECT_GT(left().g, 0.5f);
    EXPECT_TRUE(Reddish(rightHalf()));
    // New pixels reach the screen after Apply.
    picture->SetPixel(0, 0, {0, 0, 255, 255});
    picture->SetPixel(1, 0, {0, 0, 255, 255});
    picture->Apply();
    sprite.color = {1, 1, 1, 1};
    Draw();
    EXPECT_GT(left().b, 0.6f);
    EXPECT_LT(left().r, 0.3f);

    // A renderer without a sprite is skipped (and reported once).
    const engine::Log::Quiet quiet;
    sprite.sprite = nullptr;
    Draw();
    Draw();
    EXPECT_FALSE(left().b > 0.6f && left().r < 0.3f);
}

TEST_F(WorldRendererTest, AFrameAllocatesNothingAfterTheFirst) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build allocates through its own runtime";
#endif
    AddShape("Glass", Shape::Capsule, {3, 1, -2}, {1, 2, 1}, {0.5f, 0.9f, 0.5f, 0.5f});
    engine::SceneObject& emitter = world.CreateObject("Sparks");
    emitter.AddComponent<engine::ParticleSystem>().emissionRate = 30;
    auto picture = std::make_shared<engine::Texture>(4, 4, true);
    world.CreateObject("Emoji").AddComponent<engine::SpriteRenderer>().sprite =
        std::make_shared<engine::Sprite>(picture, engine::Rect{0, 0, 4, 4}, glm::vec2(0.5f), 4.0f);
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60);
    // A few frames of warm-up: our lists and buffers reach their size in the first, and llvmpipe compiles
    // its shader variants (with operator new, inside LLVM) over the first few.
    for (int i = 0; i < 5; ++i) renderer.Draw(world, gl.viewport());
    const std::uint64_t before = coaster_test::AllocationCount();
    for (int i = 0; i < 5; ++i) renderer.Draw(world, gl.viewport());
    EXPECT_EQ(coaster_test::AllocationCount(), before);
}

TEST(WorldRendererShaders, EveryProgramBuildsForGlEs) {
    coaster_test::GlContext gl;
    ASSERT_TRUE(gl.ok());
    for (const engine::SceneProgram program : engine::AllScenePrograms) {
        const auto built = engine::BuildSceneProgram(program, engine::GlslDialect::Es);
        EXPECT_TRUE(built.ok()) << built.error();
    }
}

// The real slingshot scene: within the draw bound, and how long a frame takes (llvmpipe under Xvfb).
TEST(WorldRendererScene, DrawsTheSlingScene) {
    coaster_test::ClassWideReset reset;
    coaster_test::GlContext gl;
    ASSERT_TRUE(gl.ok());
    engine::World world(1);
    scenes::RegisterGameScene(world, "sling");
    ASSERT_TRUE(world.LoadSceneNow("GameScene"));
    world.Frame(1.0f / 60);
    engine::WorldRenderer renderer;
    const auto built = renderer.Init();
    ASSERT_TRUE(built.ok()) << built.error();
    renderer.Draw(world, gl.viewport());
    glFinish();
    constexpr int Frames = 10;
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < Frames; ++i) {
        renderer.Draw(world, gl.viewport());
        glFinish();
    }
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() / Frames;
    EXPECT_LE(renderer.counts().drawCalls, DrawCallBound);
    EXPECT_GT(renderer.counts().instances, 50);
    RecordProperty("draw_ms", std::to_string(milliseconds));
    RecordProperty("draw_calls", renderer.counts().drawCalls);
    RecordProperty("instances", renderer.counts().instances);
    std::cout << "sling scene: " << milliseconds << " ms a frame, " << renderer.counts().drawCalls << " draws, "
              << renderer.counts().instances << " instances\n";
}

}  // namespace
