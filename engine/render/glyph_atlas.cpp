#include "engine/render/glyph_atlas.h"

#include <stb/stb_truetype.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Rows above the packed glyphs that hold the white patch; a multiple of 8 keeps the patch whole in the mipmaps.
constexpr int WhiteRows = 8;
// Between glyphs, so the smaller mipmaps do not blend neighbours into each other.
constexpr int Padding = 8;

// Beyond ASCII and Latin-1: punctuation, currency and marks a label may show.
constexpr std::array<char32_t, 17> Symbols = {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D',
                                              U'\u2022', U'\u2026', U'\u20AC', U'\u2122', U'\u2190', U'\u2191',
                                              U'\u2192', U'\u2193', U'\u2605', U'\u2713', U'\u2764'};

std::vector<int> WantedCodePoints(const stbtt_fontinfo& font) {
    std::vector<int> wanted;
    const auto add = [&](char32_t c) {
        if (stbtt_FindGlyphIndex(&font, static_cast<int>(c)) != 0) wanted.push_back(static_cast<int>(c));
    };
    for (char32_t c = 32; c <= 126; ++c) add(c);
    for (char32_t c = 160; c <= 255; ++c) add(c);
    for (const char32_t c : Symbols) add(c);
    return wanted;
}

std::uint32_t ReadU32(const std::vector<unsigned char>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
           std::uint32_t{bytes[at + 3]};
}

// The offset of the first font in the file, or -1 when the file does not start like a font or its table
// directory points outside it (stb reads the tables without bounds checks, so they are checked here first).
int FontOffset(const std::vector<unsigned char>& bytes) {
    const std::size_t size = bytes.size();
    if (size < 12) return -1;
    const auto tag = [&](std::size_t at, const char* four) { return std::memcmp(bytes.data() + at, four, 4) == 0; };
    const auto isFont = [&](std::size_t at) {
        return (bytes[at] == 0 && bytes[at + 1] == 1 && bytes[at + 2] == 0 && bytes[at + 3] == 0) || tag(at, "true") ||
               tag(at, "OTTO");
    };
    std::size_t offset = 0;
    if (tag(0, "ttcf")) {
        if (size < 16) return -1;
        offset = ReadU32(bytes, 12);
        if (offset > size - 12) return -1;
    }
    if (!isFont(offset)) return -1;
    const std::size_t tables = (std::size_t{bytes[offset + 4]} << 8) | bytes[offset + 5];
    if (tables == 0 || offset + 12 + tables * 16 > size) return -1;
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = offset + 12 + i * 16;
        const std::uint64_t start = ReadU32(bytes, entry + 8);
        const std::uint64_t length = ReadU32(bytes, entry + 12);
        if (start + length > size) return -1;
    }
    return static_cast<int>(offset);
}

}  // namespace

Result<GlyphAtlas> GlyphAtlas::Bake(const std::string& fontFile) {
    std::ifstream in(fontFile, std::ios::binary);
    if (!in) {
        return Failure{"'" + fontFile + "': cannot open the font: " + std::strerror(errno)};
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return Failure{"'" + fontFile + "': cannot read the font: " + std::strerror(errno)};
    }
    stbtt_fontinfo font;
    const int offset = FontOffset(bytes);
    if (offset < 0 || !stbtt_InitFont(&font, bytes.data(), offset)) {
        return Failure{"'" + fontFile + "': not a TrueType font"};
    }
    const std::vector<int> codePoints = WantedCodePoints(font);
    if (codePoints.empty()) {
        return Failure{"'" + fontFile + "': the font has none of the UI's characters"};
    }

    const float emScale = stbtt_ScaleForMappingEmToPixels(&font, 1);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    const LineMetrics lines{static_cast<float>(ascent) * emScale, static_cast<float>(descent) * emScale,
                            static_cast<float>(lineGap) * emScale};

    std::vector<stbtt_packedchar> packed(codePoints.size());
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(BakeEm);
    range.array_of_unicode_codepoints = const_cast<int*>(codePoints.data());
    range.num_chars = static_cast<int>(codePoints.size());
    range.chardata_for_range = packed.data();

    // The smallest atlas the glyphs fit in.
    constexpr std::array<std::array<int, 2>, 3> Sizes = {{{1024, 1024}, {2048, 1024}, {2048, 2048}}};
    for (const auto& [width, height] : Sizes) {
        std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        stbtt_pack_context context;
        // Glyphs go below the white rows: the packer gets the rest of the picture as its own.
        unsigned char* const glyphArea = texels.data() + static_cast<std::size_t>(WhiteRows) * static_cast<std::size_t>(width);
        if (!stbtt_PackBegin(&context, glyphArea, width, height - WhiteRows, width, Padding, nullptr)) continue;
        stbtt_PackSetOversampling(&context, Oversampling, Oversampling);
        const int fitted = stbtt_PackFontRanges(&context, bytes.data(), offset, &range, 1);
        stbtt_PackEnd(&context);
        if (!fitted) continue;

        GlyphAtlas atlas;
        atlas.w = width;
        atlas.h = height;
        for (int y = 0; y < WhiteRows; ++y) {
            std::memset(texels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), 255, WhiteRows);
        }
        atlas.texels = std::move(texels);
        const glm::vec2 size{static_cast<float>(width), static_cast<float>(height)};
        atlas.white = glm::vec2{WhiteRows * 0.5f, WhiteRows * 0.5f} / size;

        std::vector<Glyph> glyphs;
        glyphs.reserve(codePoints.size());
        for (std::size_t i = 0; i < codePoints.size(); ++i) {
            const stbtt_packedchar& p = packed[i];
            Glyph glyph;
            glyph.codePoint = static_cast<char32_t>(codePoints[i]);
            glyph.advance = p.xadvance / BakeEm;
            // stb measures down from the baseline; the UI measures up.
            glyph.min = glm::vec2{p.xoff, -p.yoff2} / BakeEm;
            glyph.max = glm::vec2{p.xoff2, -p.yoff} / BakeEm;
            glyph.uvMin = glm::vec2{static_cast<float>(p.x0), static_cast<float>(p.y1 + WhiteRows)} / size;
            glyph.uvMax = glm::vec2{static_cast<float>(p.x1), static_cast<float>(p.y0 + WhiteRows)} / size;
            // Blank glyphs (spaces) still get a sliver from the oversampling; they draw nothing.
            if (stbtt_IsGlyphEmpty(&font, stbtt_FindGlyphIndex(&font, codePoints[i]))) glyph.max = glyph.min;
            glyphs.push_back(glyph);
        }
        atlas.set = GlyphSet(lines, std::move(glyphs));
        return atlas;
    }
    return Failure{"'" + fontFile + "': the font's glyphs do not fit a 2048 x 2048 atlas"};
}

}  // namespace engine
