// Text label layout: UTF-8 text turned into positioned glyph quads, wrapped and aligned in the label's rectangle.
#pragma once

#include "engine/core/rect.h"
#include "engine/render/glyph_set.h"
#include "engine/ui/text.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace engine {

// One glyph's quad in the label's local space (canvas units, y up) and its atlas coordinates.
struct PlacedGlyph {
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};
    glm::vec2 uvMin{0, 0};
    glm::vec2 uvMax{0, 0};
};

// Lines break at '\n' and wrap at the rectangle's width between words (a word longer than a line is broken
// between characters). Each line is aligned on its own by the anchor's column; the block of lines by its row,
// a line's height from the font's ascent, descent and gap at the font size. Bytes that are not UTF-8 and
// characters the font lacks show as its fallback glyph. Lines that do not fit in height overflow the rectangle.
// The buffers are kept between calls, so laying out a label every frame allocates nothing once they have grown.
class TextLayout {
public:
    void Layout(const GlyphSet& font, std::string_view text, float fontSize, const Rect& rect, TextAnchor alignment);

    const std::vector<PlacedGlyph>& glyphs() const { return placed; }
    int lineCount() const { return static_cast<int>(lines.size()); }

private:
    struct Line {
        std::size_t first = 0;  // its glyphs in `placed`
        float width = 0;        // up to the end of its last visible character
    };
    void EndLine(float width);

    std::vector<PlacedGlyph> placed;
    std::vector<Line> lines;
};

// The next code point of `text` from `at`, which it moves past it; a malformed sequence reads as U+FFFD and
// is skipped as one (its lead byte and the continuation bytes that were valid).
char32_t NextCodePoint(std::string_view text, std::size_t& at);

}  // namespace engine
