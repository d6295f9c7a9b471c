// The UI renderer drawing into a real GL context: placement, stacking, fills, dimmed buttons, text, sprites,
// batching, allocations, both GLSL dialects, font errors, and the sling game's start page as a PNG to look at.
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/ui_renderer.h"
#include "engine/render/ui_shaders.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/game_scene.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/support/allocation_counter.h"
#include "tests/window/gl_context.h"
#include "tests/world_fixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A frame pixel without its alpha. Channels run from 0 to 255, so a sum of 765 is pure white and a
// sum of 0 pure black; tests use sum() where no rounding is expected and Near() where colours are
// blended or filtered.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    int sum() const { return r + g + b; }
    bool Near(Rgb other, int tolerance = 6) const {
        return std::abs(r - other.r) <= tolerance && std::abs(g - other.g) <= tolerance && std::abs(b - other.b) <= tolerance;
    }
};
std::ostream& operator<<(std::ostream& out, Rgb c) { return out << '(' << c.r << ", " << c.g << ", " << c.b << ')'; }

constexpr Rgb Black{0, 0, 0};

// Tests add widgets to world, call Render() and then look at the frame with At(), or at the
// renderer's work with ui.counts(). Positions are in the game's 1080 x 1920 units with y pointing
// up, as glReadPixels returns its rows from the bottom.
class UiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        const auto built = ui.Init(engine::FontFile());
        ASSERT_TRUE(built.ok()) << built.error();
    }

    // Clears to black, draws the UI and reads the frame back.
    void Render() {
        // The window's own framebuffer, bound for both drawing and reading, so the read below
        // takes what was just drawn without a buffer swap.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, gl.viewport().x, gl.viewport().y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ui.Draw(world, gl.viewport());
        pixels.resize(static_cast<std::size_t>(gl.viewport().x) * static_cast<std::size_t>(gl.viewport().y) * 4);
        // No padding after a row, whatever was set before: a pixel starts at (y * width + x) * 4,
        // as At() and the loops over pixels reckon.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, gl.viewport().x, gl.viewport().y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }

    // The frame's colour at a point of the game's 1080 x 1920 screen (the viewport is half that).
    Rgb At(glm::vec2 screen) const {
        // Needs a Render() first, since pixels is empty until then, and a point below 1080 and
        // 1920. With a 540 x 960 viewport (760, 960) is pixel (380, 480), at byte (480 * 540 +
        // 380) * 4 = 1038320; an x of 1080 would land in the next row.
        const int x = static_cast<int>(screen.x * static_cast<float>(gl.viewport().x) / 1080);
        const int y = static_cast<int>(screen.y * static_cast<float>(gl.viewport().y) / 1920);
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(gl.viewport().x) + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    // Without a parent the image goes on the fixture's canvas, where centre is a point of the
    // screen. The reference is to the component in world, so a test can go on changing it between
    // frames.
    engine::Image& ImageAt(const std::string& name, glm::vec2 centre, glm::vec2 size, glm::vec4 color,
                           engine::SceneObject* parent = nullptr) {
        auto& image = *uitest::MakeImage(world, name, parent ? *parent : canvas, centre, size).GetComponent<engine::Image>();
        image.color = color;
        return image;
    }

    engine::Text& LabelAt(const std::string& name, glm::vec2 centre, glm::vec2 size, const std::string& text, int fontSize) {
        // MakeWidget takes an offset from the middle of the canvas, so the screen's middle comes
        // off first: a centre of (540, 1600) becomes (0, 640).
        auto& label = uitest::MakeWidget(world, name, canvas, centre - glm::vec2{540, 960}, size).AddComponent<engine::Text>();
        label.text = text;
        label.fontSize = fontSize;
        label.alignment = engine::TextAnchor::MiddleCenter;
        return label;
    }

    coaster_test::GlContext gl;  // first, so the renderer's GL objects go while the context lives
    engine::World world;
    // Made inside world, so it has to be declared after it.
    engine::SceneObject& canvas = uitest::MakeCanvas(world);
    engine::UiRenderer ui;
    std::vector<std::uint8_t> pixels;
};

TEST_F(UiRendererTest, AnImageShowsItsColourInsideItsRectangleOnly) {
    // Spans 340 to 740 across and 860 to 1060 up. The points below lie in the middle, 20 inside
    // the lower left corner, 20 above the top edge and 20 beyond the right edge.
    ImageAt("Green", {540, 960}, {400, 200}, {0, 1, 0, 1});
    Render();
    EXPECT_TRUE(At({540, 960}).Near({0, 255, 0})) << At({540, 960});
    EXPECT_TRUE(At({360, 880}).Near({0, 255, 0})) << At({360, 880});
    EXPECT_TRUE(At({540, 1080}).Near(Black)) << At({540, 1080});
    EXPECT_TRUE(At({760, 960}).Near(Black)) << At({760, 960});
    EXPECT_EQ(ui.counts().drawCalls, 1);
    EXPECT_EQ(ui.counts().instances, 1);

    // Half transparent: blended over what is there.
    ImageAt("Veil", {540, 960}, {400, 200}, {1, 0, 0, 0.5f});
    Render();
    // Half of 255 red plus half of the 255 green below: about 128 each, with some room for
    // rounding.
    EXPECT_TRUE(At({540, 960}).Near({128, 128, 0}, 8)) << At({540, 960});
}

TEST_F(UiRendererTest, ParentsMoveScaleAndTurnWhatTheyHold) {
    engine::SceneObject& holder = uitest::MakeWidget(world, "Holder", canvas, {0, 0}, {100, 100});
    // The holder shows nothing itself; what it does to the bar is seen in the bar's pixels.
    holder.transform().SetLocalEulerAngles({0, 0, 90});
    holder.transform().SetLocalScale({0.5f, 0.5f, 1});
    auto& image = uitest::MakeWidget(world, "Bar", holder, {0, 0}, {800, 100}).AddComponent<engine::Image>();
    image.color = {1, 1, 1, 1};
    Render();
    // 800 x 100 halved and turned upright: 50 wide, 400 tall around the centre.
    EXPECT_EQ(At({540, 1120}).sum(), 765) << At({540, 1120});
    EXPECT_EQ(At({540, 800}).sum(), 765) << At({540, 800});
    // The bar now spans 515 to 565 across and 760 to 1160 up. Without the turn it would be 400
    // wide and cover (600, 960); without the scale it would reach up to 1360 and cover (540,
    // 1200).
    EXPECT_EQ(At({600, 960}).sum(), 0) << At({600, 960});
    EXPECT_EQ(At({540, 1200}).sum(), 0) << At({540, 1200});
}

TEST_F(UiRendererTest, WhatIsDrawnOnTopIsWhatAPressHits) {
    ImageAt("Red", {540, 960}, {300, 300}, {1, 0, 0, 1});
    // The same rectangle as Red: of two images on one canvas, the one made later is on top.
    engine::Image& blue = ImageAt("Blue", {540, 960}, {300, 300}, {0, 0, 1, 1});
    // A canvas of a higher sorting order made earlier covers both; a newer one of the same order too.
    engine::SceneObject& front = uitest::MakeCanvas(world, "Front", 5);
    auto& yellow = *uitest::MakeImage(world, "Yellow", front, {400, 500}).GetComponent<engine::Image>();
    yellow.color = {1, 1, 0, 1};
    engine::SceneObject& newer = uitest::MakeCanvas(world, "Newer", 0);
    auto& cyan = *uitest::MakeImage(world, "Cyan", newer, {700, 1400}).GetComponent<engine::Image>();
    cyan.color = {0, 1, 1, 1};
    // Newer than Cyan but on an older canvas of the same order. The canvases are compared before
    // the images on them, so the magenta stays hidden.
    ImageAt("UnderCyan", {700, 1400}, {200, 100}, {1, 0, 1, 1});
    // The Front canvas is older than the last image, which is on the first canvas: it still goes under Front.
    ImageAt("UnderYellow", {400, 500}, {200, 100}, {1, 1, 1, 1});
    Render();
    EXPECT_TRUE(At({540, 960}).Near({0, 0, 255})) << At({540, 960});
    EXPECT_TRUE(At({400, 500}).Near({255, 255, 0})) << At({400, 500});
    EXPECT_TRUE(At({700, 1400}).Near({0, 255, 255})) << At({700, 1400});
    // Asked at the points whose pixels were checked above: drawing and hit testing must agree on
    // the topmost image, or a player would press something other than what is seen.
    EXPECT_EQ(world.service<engine::PointerDispatcher>().Raycast({540, 960}), &blue);
    EXPECT_EQ(world.service<engine::PointerDispatcher>().Raycast({400, 500}), &yellow);
    EXPECT_EQ(world.service<engine::PointerDispatcher>().Raycast({700, 1400}), &cyan);
}

TEST_F(UiRendererTest, OnlyShownWidgetsOnScreenSpaceCanvasesAreDrawn) {
    // The order of 9 would put this canvas and the next above the fixture's, so a renderer that
    // forgot to skip them would cover the middle of the screen.
    engine::SceneObject& worldSpace = uitest::MakeCanvas(world, "WorldSpace", 9);
    worldSpace.GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    uitest::MakeImage(world, "InTheWorld", worldSpace, {540, 960});
    engine::SceneObject& off = uitest::MakeCanvas(world, "Off", 9);
    off.GetComponent<engine::Canvas>()->SetEnabled(false);
    uitest::MakeImage(world, "OnADisabledCanvas", off, {540, 960});
    // Two ways to hide a widget: the whole object made inactive here, and just its image component
    // disabled below.
    ImageAt("Hidden", {540, 960}, {200, 100}, {1, 1, 1, 1}).sceneObject().SetActive(false);
    ImageAt("Disabled", {540, 960}, {200, 100}, {1, 1, 1, 1}).SetEnabled(false);
    Render();
    EXPECT_EQ(At({540, 960}).sum(), 0) << At({540, 960});
    // Counted as well as looked at, because a widget drawn in black or wholly transparent would
    // leave the pixel black too.
    EXPECT_EQ(ui.counts().drawCalls, 0);
}

TEST_F(UiRendererTest, AHalfFilledBarShowsItsLeftHalf) {
    engine::Image& bar = ImageAt("Bar", {540, 960}, {800, 100}, {1, 1, 1, 1});
    bar.type = engine::ImageType::Filled;
    bar.SetFillAmount(0.5f);
    Render();
    // The bar spans 140 to 940, so half of it ends at 540. The points at 520 and 560 lie 20 to
    // either side of that edge, those at 300 and 900 well inside each half.
    EXPECT_EQ(At({300, 960}).sum(), 765) << At({300, 960});
    EXPECT_EQ(At({520, 960}).sum(), 765) << At({520, 960});
    EXPECT_EQ(At({560, 960}).sum(), 0) << At({560, 960});
    EXPECT_EQ(At({900, 960}).sum(), 0) << At({900, 960});
    bar.SetFillAmount(0);
    Render();
    EXPECT_EQ(At({300, 960}).sum(), 0) << At({300, 960});
}

TEST_F(UiRendererTest, AButtonThatIsNotInteractableIsDimmedWithItsLabel) {
    // The strip hangs under the image's object and has no Button of its own, so any dimming it
    // shows comes from the button above it.
    const auto button = [&](const std::string& name, float x, bool interactable) {
        engine::Image& image = ImageAt(name, {x, 960}, {300, 300}, {1, 1, 1, 1});
        image.sceneObject().AddComponent<engine::Button>().interactable = interactable;
        auto& label = uitest::MakeWidget(world, name + "Label", image.sceneObject(), {0, 100}, {300, 60})
                          .AddComponent<engine::Image>();  // a stand-in label: a plain strip
        label.color = {1, 0, 0, 1};
    };
    button("On", 300, true);
    button("Off", 780, false);
    Render();
    // The image spans 810 to 1110 and the strip 1030 to 1090, so a height of 900 shows the bare
    // image and 1060 the strip over it.
    const Rgb on = At({300, 900});
    const Rgb off = At({780, 900});
    EXPECT_TRUE(on.Near({255, 255, 255})) << on;
    // Colour times (0.78, 0.78, 0.78, 0.5) over black.
    EXPECT_TRUE(off.Near({99, 99, 99}, 4)) << off;
    // The dimmed strip expected after this is 255 / 2 + 99 / 2 = 177 red and 99 / 2 = 50 of the
    // other two: it takes the half alpha but keeps its full red, as 0.78 of it would give about
    // 149.
    EXPECT_TRUE(At({300, 1060}).Near({255, 0, 0})) << At({300, 1060});
    // Half alpha over the dimmed image: half red, half the grey below.
    EXPECT_TRUE(At({780, 1060}).Near({177, 50, 50}, 6)) << At({780, 1060});
}

TEST_F(UiRendererTest, ALabelLeavesWhitePixelsInItsRectangleAndNoneOutside) {
    // The rectangle of the label below by its lower left corner: 540 - 600 / 2 = 240 and 960 - 120
    // / 2 = 900.
    const engine::Rect area{240, 900, 600, 120};
    LabelAt("Level", {540, 960}, {area.width, area.height}, "Level 1", 72).color = {1, 1, 1, 1};
    Render();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < gl.viewport().y; ++y) {
        for (int x = 0; x < gl.viewport().x; ++x) {
            // The middle of the pixel in game units, so that no pixel sits right on an edge: pixel
            // 119 is at 239, outside, and pixel 120 at 241, inside.
            const glm::vec2 screen{(static_cast<float>(x) + 0.5f) * 2, (static_cast<float>(y) + 0.5f) * 2};
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(gl.viewport().x) + static_cast<std::size_t>(x)) * 4;
            // Pixels that a glyph's soft edge covers only in part can fall below 160 and are left
            // out of both counts.
            const bool lit = pixels[i] > 160 && pixels[i + 1] > 160 && pixels[i + 2] > 160;
            if (!lit) continue;
            const bool in = screen.x >= area.x && screen.x <= area.x + area.width && screen.y >= area.y &&
                            screen.y <= area.y + area.height;
            ++(in ? inside : outside);
        }
    }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(ui.counts().instances, 6);  // "Level1": the space draws nothing
    EXPECT_EQ(ui.counts().drawCalls, 1);
}

TEST_F(UiRendererTest, ALabelsShadowFallsBelowRightOfItsGlyphsOverTheBackground) {
    ImageAt("Sky", {540, 960}, {1080, 400}, {0.6f, 0.6f, 0.6f, 1});
    engine::Text& label = LabelAt("Level", {540, 960}, {600, 120}, "Level 1", 72);
    // Pixels darker than the grey band, counted inside it (rows 380 to 580 of the half-size viewport).
    const auto darkerThanTheSky = [this] {
        int count = 0;
        // Two rows short of the band at both ends, as the black around it would count as dark.
        for (int y = 382; y < 578; ++y) {
            for (int x = 0; x < gl.viewport().x; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(gl.viewport().x) + static_cast<std::size_t>(x)) * 4;
                if (pixels[i] < 120 && pixels[i + 1] < 120) ++count;
            }
        }
        return count;
    };
    Render();
    EXPECT_EQ(darkerThanTheSky(), 0);
    // Seven here: the band and the six glyphs of "Level 1". With the shadow it becomes 2 * 7 - 1 =
    // 13.
    const int plainQuads = ui.counts().instances;

    label.shadowColor = {0, 0, 0, 0.6f};
    label.shadowOffset = {6, -6};
    // The band is 153 in each channel, and black at 0.6 over it leaves about 61, well below the
    // limit of 120.
    Render();
    EXPECT_GT(darkerThanTheSky(), 100);
    EXPECT_EQ(ui.counts().instances, 2 * plainQuads - 1);  // every glyph twice, the grey band once
    EXPECT_EQ(ui.counts().drawCalls, 1);
}

TEST_F(UiRendererTest, FiftyPlainWidgetsAreOneOrTwoDrawCalls) {
    for (int i = 0; i < 50; ++i) {
        // Five rows of ten, 96 apart and at most 90 wide, so no widget covers its neighbour.
        // Images and labels alternate, which would cost about 50 draw calls if going from one kind
        // to the other broke a batch.
        const glm::vec2 at{100 + static_cast<float>(i % 10) * 96, 300 + static_cast<float>(i / 10) * 200};
        if (i % 2 == 0) ImageAt("Image" + std::to_string(i), at, {80, 80}, {0.2f, 0.6f, 1, 1});
        else LabelAt("Label" + std::to_string(i), at, {90, 60}, std::to_string(i), 40);
    }
    Render();
    EXPECT_GE(ui.counts().drawCalls, 1);
    EXPECT_LE(ui.counts().drawCalls, 2);
    // 25 images, and 25 labels with 45 digits between them (5 of one digit, 20 of two), so the
    // count is well above one per widget.
    EXPECT_GE(ui.counts().instances, 50);
}

TEST_F(UiRendererTest, SpritesShowTheirPixelsAndFollowChangesOfTheirTexture) {
    const auto sprite = [](engine::Color32 left, engine::Color32 right) {
        auto texture = std::make_shared<engine::Texture>(2, 1, false);
        texture->SetPixel(0, 0, left);
        texture->SetPixel(1, 0, right);
        return std::make_shared<engine::Sprite>(texture, engine::Rect{0, 0, 2, 1}, glm::vec2{0.5f, 0.5f}, 100.0f);
    };
    engine::Image& image = ImageAt("Picture", {540, 960}, {800, 200}, {1, 1, 1, 1});
    image.sprite = sprite({255, 0, 0, 255}, {0, 0, 255, 255});
    // A plain image between two sprite images is a draw call of its own.
    ImageAt("Plain", {540, 1400}, {100, 100}, {1, 1, 1, 1});
    ImageAt("Again", {540, 500}, {100, 100}, {1, 1, 1, 1}).sprite = image.sprite;
    Render();
    // The picture spans 140 to 940 and its two pixels meet at 540; both points are 60 from an end,
    // away from the seam where the colours may mix.
    EXPECT_TRUE(At({200, 960}).Near({255, 0, 0}, 10)) << At({200, 960});
    EXPECT_TRUE(At({880, 960}).Near({0, 0, 255}, 10)) << At({880, 960});
    // Picture and Again share a sprite and no two of the three images overlap, yet the calls are
    // not merged: batches follow the drawing order.
    EXPECT_EQ(ui.counts().drawCalls, 3);

    // New pixels reach the screen after Apply.
    engine::Texture& texture = *image.sprite->texture();
    texture.SetPixel(0, 0, {0, 255, 0, 255});
    texture.Apply();
    Render();
    EXPECT_TRUE(At({200, 960}).Near({0, 255, 0}, 10)) << At({200, 960});

    // A texture that dies is let go; one made after it (perhaps where it was) is uploaded as the new picture.
    image.sprite.reset();
    // Both images have to let go of the sprite, or the old texture would live on. The reference
    // taken above must not be used after this.
    world.Find("Again")->GetComponent<engine::Image>()->sprite.reset();
    // A frame with the old texture gone and no new one yet, so the renderer meets the loss before
    // the next upload.
    Render();
    image.sprite = sprite({255, 255, 0, 255}, {255, 255, 0, 255});
    Render();
    EXPECT_TRUE(At({200, 960}).Near({255, 255, 0}, 10)) << At({200, 960});

    // Straight alpha in the texture: a transparent half shows what is below, without a dark fringe.
    image.sprite = sprite({255, 255, 255, 255}, {255, 255, 255, 0});
    Render();
    // The right pixel is white with an alpha of 0; were its alpha ignored, the sum would be 765.
    EXPECT_EQ(At({880, 960}).sum(), 0) << At({880, 960});
    // On the seam the alpha is about a half, which gives a grey of about 128 over black. A fringe
    // would make it darker or tint it.
    EXPECT_GT(At({540, 960}).r, 100);
    EXPECT_EQ(At({540, 960}).r, At({540, 960}).b);

    // A painted picture is drawn for its upload and its pixels let go after: a later read draws it again.
    int paintings = 0;
    auto painted = std::make_shared<engine::Texture>(2, 1, [&paintings](engine::Texture& t) {
        ++paintings;
        t.SetPixel(0, 0, {0, 255, 255, 255});
        t.SetPixel(1, 0, {0, 255, 255, 255});
    });
    image.sprite = std::make_shared<engine::Sprite>(painted, engine::Rect{0, 0, 2, 1}, glm::vec2{0.5f, 0.5f}, 100.0f);
    // Two frames but one painting: the second frame draws from what the first one uploaded.
    Render();
    Render();
    EXPECT_TRUE(At({200, 960}).Near({0, 255, 255}, 10)) << At({200, 960});
    EXPECT_EQ(paintings, 1);
    EXPECT_EQ(painted->GetPixel(0, 0), (engine::Color32{0, 255, 255, 255}));
    EXPECT_EQ(paintings, 2);
}

TEST_F(UiRendererTest, DrawingAFrameAllocatesNothingOnceWarm) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build allocates through its own runtime";
#endif
    // The frame mixes the cases that could allocate: a radial fill, a sprite, a dimmed button and
    // a label of several lines.
    engine::Image& bar = ImageAt("Bar", {540, 960}, {800, 100}, {1, 1, 1, 1});
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Radial360;
    bar.SetFillAmount(0.6f);
    auto texture = std::make_shared<engine::Texture>(4, 4);
    ImageAt("Picture", {540, 500}, {200, 200}, {1, 1, 1, 1}).sprite =
        std::make_shared<engine::Sprite>(texture, engine::Rect{0, 0, 4, 4}, glm::vec2{0.5f, 0.5f}, 100.0f);
    engine::Image& off = ImageAt("Off", {540, 1400}, {300, 100}, {1, 1, 1, 1});
    off.sceneObject().AddComponent<engine::Button>().interactable = false;
    LabelAt("Words", {540, 1600}, {600, 200}, "A label that wraps over\ntwo or three lines", 48);
    // Buffers and the glyphs in use may grow in these first draws. Draw() is called directly, to
    // keep the clearing and reading back of Render() out of the count.
    for (int i = 0; i < 2; ++i) ui.Draw(world, gl.viewport());
    const std::uint64_t before = coaster_test::AllocationCount();
    for (int i = 0; i < 10; ++i) ui.Draw(world, gl.viewport());
    EXPECT_EQ(coaster_test::AllocationCount(), before);
    // Shows that the frames were not empty: the label alone has 34 letters, while the other
    // widgets are just three images.
    EXPECT_GT(ui.counts().instances, 20);
}

TEST(UiRendererSetup, TheProgramBuildsForBothDialects) {
    coaster_test::GlContext gl;
    ASSERT_TRUE(gl.ok());
    for (const engine::GlslDialect dialect : {engine::GlslDialect::Desktop, engine::GlslDialect::Es}) {
        const auto built = engine::BuildUiProgram(dialect);
        EXPECT_TRUE(built.ok()) << built.error();
    }
}

TEST(UiRendererSetup, AFontThatCannotBeReadFailsNamingTheFile) {
    coaster_test::GlContext gl;
    ASSERT_TRUE(gl.ok());
    // After gl, as in the fixture, so that it is destroyed while the context is still there.
    engine::UiRenderer ui;
    const auto built = ui.Init("/nonexistent/folder/NoFont.ttf");
    ASSERT_FALSE(built.ok());
    EXPECT_NE(built.error().find("/nonexistent/folder/NoFont.ttf"), std::string::npos) << built.error();
    // Drawing without a working Init draws nothing and does not crash.
    engine::World world;
    ui.Draw(world, gl.viewport());
    EXPECT_EQ(ui.counts().drawCalls, 0);
}

// The sling game's start page over the scene, as the window run draws it; saved for a look at it.
class StartScreenTest : public coaster_test::WorldTest {};

TEST_F(StartScreenTest, TheSlingStartPageShowsItsButtonsAndColours) {
    // Declared before the renderer so that the context outlives its GL objects. The world belongs
    // to the fixture and outlives both.
    coaster_test::GlContext gl;
    ASSERT_TRUE(gl.ok());
    engine::Renderer renderer;
    const auto built = renderer.Init(engine::FontFile());
    ASSERT_TRUE(built.ok()) << built.error();
    scenes::RegisterGameScene(world, "sling");
    ASSERT_TRUE(world.LoadSceneNow("GameScene"));
    Frame();
    Frame();
    renderer.Draw(world, gl.viewport());
    const engine::Texture frame = renderer.ReadFrame(gl.viewport());
    // TempDir() ends in a separator, so the name is simply added. The picture stays there after
    // the test and its path is printed.
    const std::string file = ::testing::TempDir() + "coaster_start_screen.png";
    const auto saved = frame.SavePng(file);
    ASSERT_TRUE(saved.ok()) << saved.error();
    std::cout << "start screen: " << file << '\n';

    // The start button's green on its face, left of its caption: screen (300, 300) is pixel (150, 150).
    const engine::Color32 face = frame.GetPixel(150, 150);
    // About (0.2, 0.75, 0.3) times 255, with 8 levels of room in each channel.
    EXPECT_NEAR(face.r, 51, 8);
    EXPECT_NEAR(face.g, 191, 8);
    EXPECT_NEAR(face.b, 77, 8);
    // Its caption is white.
    int whiteInCaption = 0;
    // Pixels 150 to 389 are 300 to 779 in game units, a single row through the height of the
    // button's middle.
    for (int x = 150; x < 390; ++x) {
        const engine::Color32 p = frame.GetPixel(x, 150);
        // The condition adds 1 for a pixel bright in all three channels, which the green face is
        // not.
        whiteInCaption += p.r > 200 && p.g > 200 && p.b > 200;
    }
    EXPECT_GT(whiteInCaption, 10);
    std::set<std::uint32_t> colours;
    for (int y = 0; y < frame.height(); y += 8) {
        for (int x = 0; x < frame.width(); x += 8) {
            const engine::Color32 p = frame.GetPixel(x, y);
            // Four bits a channel, packed into one number, so that slight shading does not count
            // as a new colour: the button's (51, 191, 77) becomes 3, 11, 4 and the key 3 * 256 +
            // 11 * 16 + 4 = 948.
            colours.insert((p.r >> 4u) << 8u | (p.g >> 4u) << 4u | (p.b >> 4u));
        }
    }
    // A blank frame would give one colour, so this asks for a picture with several distinct parts.
    EXPECT_GE(colours.size(), 6u);
    EXPECT_GT(renderer.counts().drawCalls, 0);
}

}  // namespace
