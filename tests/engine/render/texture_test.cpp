// Textures: the pixel order, PNG files in and out, and one clear message for a file that cannot be used.
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/engine/platform/temp_folder.h"

#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::Color32;
using engine::Texture;

// A picture whose every pixel differs, so a flip or a swap of rows or channels shows.
Texture Gradient(int width, int height) {
    Texture texture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For the 5 by 3 picture used below no channel overflows its byte: red steps 0, 40,
            // 80, 120, 160 along x and green 0, 60, 120 up y. Pixel (4, 2) is {160, 120, 6, 251}.
            // Red would wrap from x = 7 on, where 280 becomes 24.
            texture.SetPixel(x, y, Color32{static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60),
                                           static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x)});
        }
    }
    return texture;
}

TEST(TextureTest, PixelsRunFromTheBottomRowLeftToRight) {
    Texture texture(3, 2);
    EXPECT_EQ(texture.GetPixel(1, 1), Color32{}) << "a new texture is transparent black";
    texture.SetPixel(2, 0, {1, 2, 3, 4});
    texture.SetPixel(0, 1, {5, 6, 7, 8});
    // The flat index is y * width + x. With a width of 3, (2, 0) is element 2 and (0, 1) is
    // element 3, the first of the second row.
    EXPECT_EQ(texture.pixels()[2], (Color32{1, 2, 3, 4}));
    EXPECT_EQ(texture.pixels()[3], (Color32{5, 6, 7, 8}));

    // Reads outside clamp to the edge; writes outside are dropped.
    EXPECT_EQ(texture.GetPixel(7, -3), (Color32{1, 2, 3, 4}));
    // Both writes are chosen to do visible harm if the bounds check were lost: the plain index of
    // (3, 0) is 3, which is pixel (0, 1), and that of (-1, 1) is 2, which is pixel (2, 0).
    texture.SetPixel(3, 0, {9, 9, 9, 9});
    texture.SetPixel(-1, 1, {9, 9, 9, 9});
    EXPECT_EQ(texture.GetPixels(), (std::vector<Color32>{{}, {}, {1, 2, 3, 4}, {5, 6, 7, 8}, {}, {}}));
}

TEST(TextureTest, SetPixelsNeedsTheWholePictureAndApplyCountsChanges) {
    Texture texture(2, 2);
    // Three colours for 2 * 2 = 4 pixels: a wrong count throws instead of filling part of the
    // picture.
    EXPECT_THROW(texture.SetPixels(std::vector<Color32>(3)), std::invalid_argument);
    const std::vector<Color32> four{{1, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}, {4, 0, 0, 1}};
    texture.SetPixels(four);
    EXPECT_EQ(texture.GetPixels(), four);
    // Changing pixels leaves the version alone; Apply is what moves it from 0 to 1. Code that
    // watches the version therefore sees nothing of a write until Apply is called.
    EXPECT_EQ(texture.version(), 0u);
    texture.Apply();
    EXPECT_EQ(texture.version(), 1u);
    EXPECT_THROW(Texture(-1, 2), std::invalid_argument);
    EXPECT_THROW(Texture(Texture::MaxSide + 1, 1), std::invalid_argument);
}

// Googletest builds a new fixture for each test, so each one starts with its own folder member and
// the files of one test do not reach another.
class TexturePngTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (folder.path() / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = PathOf(name);
        // Binary mode keeps the line-end bytes of the PNG header unchanged on Windows. The stream
        // is a temporary, so it is flushed and closed at the end of this statement, before the
        // path is handed to a reader.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    coaster_test::TempFolder folder;
};

// A save and a load that both flipped the rows would cancel out, so the round trip alone cannot
// prove the row order in the file. The second half therefore reads the same file with stb_image
// directly.
TEST_F(TexturePngTest, RoundTripKeepsEveryPixelAndTheFileIsTopRowFirst) {
    const Texture original = Gradient(5, 3);
    const std::string path = PathOf("picture.png");
    const auto saved = original.SavePng(path);
    ASSERT_TRUE(saved.ok()) << saved.error();

    const auto read = Texture::LoadPng(path);
    // This has to be an ASSERT: the next line takes the texture out of the result, which holds one
    // only on success.
    ASSERT_TRUE(read.ok()) << read.error();
    const std::shared_ptr<Texture>& loaded = *read;
    EXPECT_EQ(loaded->width(), 5);
    EXPECT_EQ(loaded->height(), 3);
    EXPECT_EQ(loaded->pixels(), original.pixels());

    // Any other PNG reader sees the texture's top row (y = 2) first.
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file stores, so raw[0] to raw[3] are
    // one whole pixel; channels receives the file's own count.
    stbi_uc* raw = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(raw, nullptr);
    // For the gradient this is {0, 120, 2, 255}. The bottom-left pixel is {0, 0, 0, 255}, so a
    // file written bottom row first fails here.
    const Color32 topLeft = original.GetPixel(0, 2);
    EXPECT_EQ((Color32{raw[0], raw[1], raw[2], raw[3]}), topLeft);
    // The caller owns the buffer from stbi_load. The check above is an EXPECT, so this line is
    // reached even when the colours differ.
    stbi_image_free(raw);
}

TEST_F(TexturePngTest, FilesThatCannotBeUsedGiveOneMessageNamingThem) {
    const std::string pngHeader("\x89PNG\r\n\x1a\n", 8);
    // The label names the case in failure output, and says is the part of the message that tells
    // this kind of failure from the others.
    struct Case {
        std::string label;
        std::string path;
        std::string says;
    };
    // Write runs while the list is being built, so the files exist before the loop starts; only
    // missing.png is a bare path. The torn file starts with a correct header, which takes it past
    // the "not a PNG file" answer and on to the decoding of its body.
    const std::vector<Case> cases = {
        {"Missing", PathOf("missing.png"), "cannot open"},
        {"NotAPng", Write("notes.png", "just some text, no picture"), "not a PNG file"},
        {"Empty", Write("empty.png", ""), "not a PNG file"},
        {"CorruptBody", Write("torn.png", pngHeader + std::string(64, '\x7f')), "corrupt PNG"},
    };
    for (const Case& c : cases) {
        const auto read = Texture::LoadPng(c.path);
        ASSERT_FALSE(read.ok()) << c.label;
        const std::string& error = read.error();
        // The path is expected in single quotes and in full, exactly as it was passed in.
        EXPECT_NE(error.find("'" + c.path + "'"), std::string::npos) << c.label << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.label << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.label << ": one line";
    }

    // The parent folder does not exist and SavePng does not create it, so the write fails and the
    // error comes back in the result.
    const std::string unwritable = PathOf("no-such-folder/out.png");
    const auto unsaved = Gradient(2, 2).SavePng(unwritable);
    ASSERT_FALSE(unsaved.ok());
    EXPECT_NE(unsaved.error().find("cannot write '" + unwritable + "'"), std::string::npos) << unsaved.error();
}

TEST(SpriteTest, PivotAndBoundsInWorldUnits) {
    const auto texture = std::make_shared<Texture>(256, 128);
    // The rectangle ends exactly at the texture's edges, 56 + 200 = 256 and 28 + 100 = 128, and is
    // still accepted. The pivot goes in as a fraction of the rectangle and is reported in pixels:
    // 0.25 * 200 = 50 and 1 * 100 = 100.
    const engine::Sprite sprite(texture, {56, 28, 200, 100}, {0.25f, 1}, 100);
    EXPECT_EQ(sprite.pivot(), glm::vec2(50, 100));
    EXPECT_EQ(sprite.boundsSize(), glm::vec2(2, 1));
    const engine::Rect bounds = sprite.bounds();
    // Bounds are relative to the pivot and divided by the 100 pixels per unit: -50 / 100 = -0.5
    // and -100 / 100 = -1. The size follows the same way, 200 / 100 by 100 / 100.
    EXPECT_FLOAT_EQ(bounds.x, -0.5f);
    EXPECT_FLOAT_EQ(bounds.y, -1);
    // Each of the three breaks one precondition: 100 + 200 = 300 runs past the width of 256, zero
    // pixels per unit leaves no scale to divide by, and a sprite needs a texture even for an empty
    // rectangle.
    EXPECT_THROW(engine::Sprite(texture, {100, 0, 200, 100}, {0.5f, 0.5f}, 100), std::invalid_argument);
    EXPECT_THROW(engine::Sprite(texture, {0, 0, 10, 10}, {0.5f, 0.5f}, 0), std::invalid_argument);
    EXPECT_THROW(engine::Sprite(nullptr, {0, 0, 0, 0}, {0.5f, 0.5f}, 100), std::invalid_argument);
}

}  // namespace

namespace {

TEST(TexturePainter, DrawsOnceOnFirstUseAndWritesGoOverIt) {
    int paintings = 0;
    // The counter is captured by reference, so both textures below add to the same total. The
    // painter itself calls SetPixel, and the count of 1 further down shows that this does not
    // start another painting.
    const auto painter = [&paintings](engine::Texture& t) {
        ++paintings;
        for (int x = 0; x < t.width(); ++x) t.SetPixel(x, 0, {10, 20, 30, 255});
    };
    engine::Texture read(4, 2, painter);
    EXPECT_EQ(paintings, 0) << "nothing is drawn before anyone looks";
    EXPECT_EQ(read.version(), 1u) << "it counts as applied, so a renderer uploads it";
    EXPECT_EQ(read.GetPixel(3, 0), (engine::Color32{10, 20, 30, 255}));
    EXPECT_EQ(read.GetPixel(3, 1), (engine::Color32{}));
    EXPECT_EQ(read.pixels().size(), 8u);
    // Two GetPixel calls and one pixels call shared a single painting.
    EXPECT_EQ(paintings, 1);

    engine::Texture written(4, 2, painter);
    written.SetPixel(1, 0, {1, 2, 3, 4});  // the picture first, then the write on top
    EXPECT_EQ(written.GetPixel(1, 0), (engine::Color32{1, 2, 3, 4}));
    EXPECT_EQ(written.GetPixel(0, 0), (engine::Color32{10, 20, 30, 255}));
    EXPECT_EQ(paintings, 2);
    EXPECT_THROW(engine::Texture(-1, 2, painter), std::invalid_argument);
}

// The running count shows when the painter is called: once for the first read, once for the read
// after a release, and once more for the write after another release. From that write on the
// pixels can no longer be recreated by painting, so releasing must leave them alone.
TEST(TexturePainter, PixelsLetGoAreDrawnAgainWhenReadButWrittenOnesAreKept) {
    int paintings = 0;
    const auto painter = [&paintings](engine::Texture& t) {
        ++paintings;
        t.SetPixel(0, 0, {10, 20, 30, 255});
    };
    engine::Texture picture(2, 2, painter);
    picture.ReleasePaintedPixels();
    EXPECT_EQ(paintings, 0) << "nothing drawn, nothing to let go";
    EXPECT_EQ(picture.GetPixel(0, 0), (engine::Color32{10, 20, 30, 255}));
    picture.ReleasePaintedPixels();
    EXPECT_EQ(picture.GetPixel(0, 0), (engine::Color32{10, 20, 30, 255}));
    EXPECT_EQ(picture.pixels().size(), 4u);
    EXPECT_EQ(paintings, 2);
    EXPECT_EQ(picture.version(), 1u) << "the same picture: nothing to upload again";

    // Written over (after it was let go, and again after): the writes stay, and it is never drawn again.
    picture.ReleasePaintedPixels();
    // The pixels are gone at this point, so the write first brings the picture back, which is
    // painting number 3. Without that, pixel (0, 0) would not have its painted colour below.
    picture.SetPixel(1, 1, {1, 2, 3, 4});
    picture.ReleasePaintedPixels();
    EXPECT_EQ(picture.GetPixel(1, 1), (engine::Color32{1, 2, 3, 4}));
    EXPECT_EQ(picture.GetPixel(0, 0), (engine::Color32{10, 20, 30, 255}));
    const std::vector<engine::Color32> grey(4, engine::Color32{9, 9, 9, 255});
    // Replacing the whole picture counts as writing too: the release that follows keeps the grey,
    // and the total stays at 3.
    picture.SetPixels(grey);
    picture.ReleasePaintedPixels();
    EXPECT_EQ(picture.GetPixels(), grey);
    EXPECT_EQ(paintings, 3);

    // A texture without a painter keeps its pixels.
    engine::Texture plain(1, 1);
    plain.SetPixel(0, 0, {5, 6, 7, 8});
    plain.ReleasePaintedPixels();
    EXPECT_EQ(plain.GetPixel(0, 0), (engine::Color32{5, 6, 7, 8}));
}

}  // namespace
