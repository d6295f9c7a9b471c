// Text layout: alignment in the rectangle, line breaks and wrapping, UTF-8 faults, and the real font's atlas.
#include "engine/render/glyph_atlas.h"
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::Rect;
using engine::TextAnchor;

constexpr const char* DejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Every letter and '?' is 0.5 wide and 0.7 tall, a space 0.25 wide; a line is 1.2 (ascent 0.8, descent 0.2,
// gap 0.2). A glyph's atlas x is its code point, so tests can tell which character was drawn.
engine::GlyphSet FakeFont() {
    std::vector<engine::Glyph> glyphs;
    const auto add = [&](char32_t c) {
        engine::Glyph glyph;
        glyph.codePoint = c;
        glyph.advance = 0.5f;
        glyph.min = {0, 0};
        glyph.max = {0.5f, 0.7f};
        glyph.uvMin = {static_cast<float>(c), 0};
        glyph.uvMax = {static_cast<float>(c), 1};
        glyphs.push_back(glyph);
    };
    for (char32_t c = U'a'; c <= U'z'; ++c) add(c);
    add(U'?');
    engine::Glyph space;
    space.codePoint = U' ';
    space.advance = 0.25f;
    glyphs.push_back(space);
    return engine::GlyphSet({0.8f, -0.2f, 0.2f}, std::move(glyphs));
}

class TextLayoutTest : public ::testing::Test {
protected:
    // At font size 10: letters 5 wide, spaces 2.5, ascent 8, descent 2, lines 12 apart.
    void Layout(const std::string& text, Rect rect = {0, 0, 100, 40}, TextAnchor anchor = TextAnchor::UpperLeft) {
        layout.Layout(font, text, 10, rect, anchor);
    }
    const engine::PlacedGlyph& At(std::size_t i) const { return layout.glyphs().at(i); }
    std::string Drawn() const {
        std::string out;
        for (const engine::PlacedGlyph& g : layout.glyphs()) out += static_cast<char>(g.uvMin.x);
        return out;
    }

    engine::GlyphSet font = FakeFont();
    engine::TextLayout layout;
};

TEST_F(TextLayoutTest, OneLineSitsWhereItsAnchorSays) {
    // "ab" is 10 wide, one line 10 tall (ascent + descent): its first glyph's corner and its baseline.
    struct Case {
        TextAnchor anchor;
        float x;
        float baseline;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 32},    {TextAnchor::UpperCenter, 45, 32},  {TextAnchor::UpperRight, 90, 32},
        {TextAnchor::MiddleLeft, 0, 17},   {TextAnchor::MiddleCenter, 45, 17}, {TextAnchor::MiddleRight, 90, 17},
        {TextAnchor::LowerLeft, 0, 2},     {TextAnchor::LowerCenter, 45, 2},   {TextAnchor::LowerRight, 90, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        Layout("ab", {0, 0, 100, 40}, c.anchor);
        ASSERT_EQ(layout.glyphs().size(), 2u);
        EXPECT_EQ(layout.lineCount(), 1);
        EXPECT_FLOAT_EQ(At(0).min.x, c.x);
        EXPECT_FLOAT_EQ(At(1).min.x, c.x + 5);
        EXPECT_FLOAT_EQ(At(0).min.y, c.baseline);
        EXPECT_FLOAT_EQ(At(0).max.y, c.baseline + 7);
    }
    // The rectangle's own position counts too.
    Layout("ab", {-50, 100, 100, 40}, TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(At(0).min.x, -5);
    EXPECT_FLOAT_EQ(At(0).min.y, 117);
}

TEST_F(TextLayoutTest, WrapsBetweenWordsAtTheWidthAndBreaksAtNewLines) {
    // "aa bb" is 22.5 wide; with "cc" 35, past 30: "cc" starts the second line, its space dropped.
    Layout("aa bb cc", {0, 0, 30, 40});
    EXPECT_EQ(layout.lineCount(), 2);
    EXPECT_EQ(Drawn(), "aabbcc");
    EXPECT_FLOAT_EQ(At(2).min.x, 12.5f);
    EXPECT_FLOAT_EQ(At(4).min.x, 0);
    EXPECT_FLOAT_EQ(At(5).min.x, 5);
    EXPECT_FLOAT_EQ(At(0).min.y - At(4).min.y, 12);

    // A word longer than the line is broken between characters (20 fits in 22, 25 does not).
    Layout("abcdefgh", {0, 0, 22, 40});
    EXPECT_EQ(layout.lineCount(), 2);
    EXPECT_FLOAT_EQ(At(4).min.x, 0);
    EXPECT_FLOAT_EQ(At(3).min.y - At(4).min.y, 12);

    // '\n' always breaks; each line is centred on its own, the block of three in the middle.
    Layout("aaaa\nb\n\n", {0, 0, 100, 100}, TextAnchor::MiddleCenter);
    EXPECT_EQ(layout.lineCount(), 4);
    EXPECT_EQ(Drawn(), "aaaab");
    EXPECT_FLOAT_EQ(At(0).min.x, 40);
    EXPECT_FLOAT_EQ(At(4).min.x, 47.5f);
    const float blockHeight = 10 + 3 * 12;
    EXPECT_FLOAT_EQ(At(0).min.y, 50 + blockHeight / 2 - 8);

    // Right alignment ignores the spaces that end a line.
    Layout("ab  ", {0, 0, 100, 40}, TextAnchor::UpperRight);
    EXPECT_FLOAT_EQ(At(1).max.x, 100);
}

TEST_F(TextLayoutTest, MalformedUtf8AndUnknownCharactersShowAsQuestionMarks) {
    struct Case {
        const char* text;
        const char* drawn;
    };
    const Case cases[] = {
        {"a\xFF" "b", "a?b"},           // a byte that never starts a character
        {"a\xC3\xA9" "b", "a?b"},       // é: valid, but the font lacks it
        {"a\xE2\x82", "a?"},            // cut off at the end: one mark for the whole start
        {"\xE2\x82" "b", "?b"},         // cut off by an ASCII byte, which survives
        {"\xC0\xAF", "??"},             // an overlong form: neither byte is a character
        {"\xED\xA0\x80", "???"},        // a surrogate
        {"\xF4\x90\x80\x80", "????"},   // past U+10FFFF
        {"\x80" "a", "?a"},             // a lone continuation byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        Layout(c.text);
        EXPECT_EQ(Drawn(), c.drawn);
    }
}

TEST(Utf8, DecodesEveryLengthAndMovesPastIt) {
    const std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // A é € 😀
    std::size_t at = 0;
    EXPECT_EQ(engine::NextCodePoint(text, at), U'A');
    EXPECT_EQ(engine::NextCodePoint(text, at), U'\u00E9');
    EXPECT_EQ(engine::NextCodePoint(text, at), U'\u20AC');
    EXPECT_EQ(engine::NextCodePoint(text, at), U'\U0001F600');
    EXPECT_EQ(at, text.size());
}

TEST_F(TextLayoutTest, EmptyTextPlacesNothing) {
    Layout("");
    EXPECT_TRUE(layout.glyphs().empty());
    Layout("   ");
    EXPECT_TRUE(layout.glyphs().empty());
}

TEST(GlyphAtlas, BakesTheUiFontWithAWhitePatch) {
    const engine::Result<engine::GlyphAtlas> atlas = engine::GlyphAtlas::Bake(DejaVu);
    ASSERT_TRUE(atlas.ok()) << atlas.error();
    const engine::GlyphSet& glyphs = atlas->glyphs();
    for (const char32_t c : {U'A', U'g', U'1', U'?', U'\u00E9', U'\u00FF', U'\u20AC'}) EXPECT_TRUE(glyphs.Has(c)) << static_cast<std::uint32_t>(c);
    EXPECT_FALSE(glyphs.Has(U'\u4E00'));
    EXPECT_EQ(glyphs.Find(U'\u4E00').codePoint, U'?');
    EXPECT_FALSE(glyphs.Find(U' ').visible());
    EXPECT_GT(glyphs.Find(U' ').advance, 0);
    // DejaVu Sans: ascent about 0.93 em, descent about 0.24 em.
    EXPECT_NEAR(glyphs.lines().ascent, 0.93f, 0.02f);
    EXPECT_NEAR(glyphs.lines().descent, -0.24f, 0.02f);

    // The glyph of 'A' covers texels inside the area its coordinates give; the white patch is fully covered.
    const engine::Glyph& a = glyphs.Find(U'A');
    ASSERT_TRUE(a.visible());
    const auto texel = [&](glm::vec2 uv) {
        const int x = static_cast<int>(uv.x * static_cast<float>(atlas->width()));
        const int y = static_cast<int>(uv.y * static_cast<float>(atlas->height()));
        return atlas->coverage()[static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas->width()) + static_cast<std::size_t>(x)];
    };
    EXPECT_EQ(texel(atlas->whiteUv()), 255);
    int covered = 0;
    for (int i = 1; i < 10; ++i) {
        for (int j = 1; j < 10; ++j) {
            const glm::vec2 f{static_cast<float>(i) / 10, static_cast<float>(j) / 10};
            covered += texel(a.uvMin + (a.uvMax - a.uvMin) * f) > 128;
        }
    }
    EXPECT_GT(covered, 10);

    // A real label fits the rectangle a screen gives it.
    engine::TextLayout layout;
    layout.Layout(glyphs, "TAP TO START", 64, {-300, -90, 600, 180}, TextAnchor::MiddleCenter);
    EXPECT_EQ(layout.lineCount(), 1);
    ASSERT_EQ(layout.glyphs().size(), 10u);
    for (const engine::PlacedGlyph& g : layout.glyphs()) {
        EXPECT_GE(g.min.x, -300);
        EXPECT_LE(g.max.x, 300);
        EXPECT_GE(g.min.y, -90);
        EXPECT_LE(g.max.y, 90);
    }
}

TEST(GlyphAtlas, FontFilesThatCannotBeUsedAreNamed) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string missing = (folder / "coaster_no_such_font.ttf").string();
    const std::string notFont = (folder / "coaster_not_a_font.ttf").string();
    std::ofstream(notFont) << "this is a text file, not a font\n";
    const std::string truncated = (folder / "coaster_truncated_font.ttf").string();
    {
        std::ifstream in(DejaVu, std::ios::binary);
        std::vector<char> head(1000);  // the table directory, without the tables it lists
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(truncated, std::ios::binary).write(head.data(), static_cast<std::streamsize>(head.size()));
    }
    for (const std::string& file : {missing, notFont, truncated}) {
        const engine::Result<engine::GlyphAtlas> atlas = engine::GlyphAtlas::Bake(file);
        ASSERT_FALSE(atlas.ok());
        EXPECT_NE(atlas.error().find("'" + file + "'"), std::string::npos) << atlas.error();
    }
    std::filesystem::remove(notFont);
    std::filesystem::remove(truncated);
}

}  // namespace
