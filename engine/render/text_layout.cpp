#include "engine/render/text_layout.h"

namespace engine {

namespace {

constexpr char32_t Replacement = U'\uFFFD';

bool IsContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return byte >= low && byte <= high;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0'; }

}  // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at++);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t value = 0;
    // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return Replacement;
    }
    for (int k = 1; k < length; ++k) {
        if (at >= text.size() || !IsContinuation(byte(at), low, high)) return Replacement;
        value = (value << 6) | (byte(at++) & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    return value;
}

void TextLayout::EndLine(float width) {
    lines.back().width = width;
    lines.push_back(Line{placed.size(), 0});
}

void TextLayout::Layout(const GlyphSet& font, std::string_view text, float fontSize, const Rect& rect,
                        TextAnchor alignment) {
    placed.clear();
    lines.clear();
    if (text.empty() || !(fontSize > 0)) return;
    lines.push_back(Line{0, 0});

    const float maxWidth = rect.width;
    float pen = 0;    // from the start of the current line
    float width = 0;  // of the current line, to the end of its last visible character
    // After the last space of the line: where the next word starts, and the line's width before that space.
    bool canWrap = false;
    std::size_t wordFirst = 0;
    float wordPen = 0;
    float widthBeforeSpace = 0;

    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = NextCodePoint(text, at);
        if (c == U'\r') continue;
        if (c == U'\n') {
            EndLine(width);
            pen = width = 0;
            canWrap = false;
            continue;
        }
        const Glyph& glyph = font.Find(IsSpace(c) ? U' ' : c);
        const float advance = glyph.advance * fontSize;
        if (IsSpace(c)) {
            // A space never wraps: it marks where the line may break.
            if (width > 0) {
                canWrap = true;
                wordFirst = placed.size();
                widthBeforeSpace = width;
            }
            pen += advance;
            wordPen = pen;
            continue;
        }
        // Past the right edge: the current word moves down, then (still too long) breaks before this character.
        while (pen + advance > maxWidth && width > 0) {
            if (canWrap) {
                // The word so far moves to a line of its own.
                const std::size_t moved = wordFirst;
                lines.back().width = widthBeforeSpace;
                lines.push_back(Line{moved, 0});
                for (std::size_t i = moved; i < placed.size(); ++i) {
                    placed[i].min.x -= wordPen;
                    placed[i].max.x -= wordPen;
                }
                pen -= wordPen;
                width = pen;
                canWrap = false;
            } else {
                EndLine(width);
                pen = width = 0;
            }
        }
        if (glyph.visible()) {
            placed.push_back(PlacedGlyph{{pen + glyph.min.x * fontSize, glyph.min.y * fontSize},
                                         {pen + glyph.max.x * fontSize, glyph.max.y * fontSize},
                                         glyph.uvMin,
                                         glyph.uvMax});
        }
        pen += advance;
        width = pen;
    }
    lines.back().width = width;

    const LineMetrics& metrics = font.lines();
    const float ascent = metrics.ascent * fontSize;
    const float lineHeight = metrics.lineHeight() * fontSize;
    const float blockHeight = (metrics.ascent - metrics.descent) * fontSize +
                              lineHeight * static_cast<float>(lines.size() - 1);
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    const float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + blockHeight * 0.5f : rect.yMin() + blockHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const std::size_t end = i + 1 < lines.size() ? lines[i + 1].first : placed.size();
        const float x = column == 0 ? rect.xMin() : column == 1 ? rect.center().x - line.width * 0.5f : rect.xMax() - line.width;
        const float baseline = top - ascent - lineHeight * static_cast<float>(i);
        for (std::size_t g = line.first; g < end; ++g) {
            placed[g].min += glm::vec2{x, baseline};
            placed[g].max += glm::vec2{x, baseline};
        }
    }
}

}  // namespace engine
