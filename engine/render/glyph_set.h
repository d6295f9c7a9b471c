// The UI font's glyph metrics: how far each character advances, where its picture sits and where it lies in the atlas.
#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

// Everything at font size 1 (multiply by the label's font size); y grows upwards from the baseline.
struct Glyph {
    char32_t codePoint = 0;
    float advance = 0;      // how far the pen moves on
    glm::vec2 min{0, 0};    // the picture's corners from the pen on the baseline; equal corners draw nothing
    glm::vec2 max{0, 0};
    glm::vec2 uvMin{0, 0};  // the atlas coordinates at those two corners
    glm::vec2 uvMax{0, 0};

    bool visible() const { return max.x > min.x && max.y > min.y; }
};

struct LineMetrics {
    float ascent = 0;   // above the baseline
    float descent = 0;  // below it (negative)
    float lineGap = 0;

    float lineHeight() const { return ascent - descent + lineGap; }
};

class GlyphSet {
public:
    GlyphSet() = default;
    // Characters the font lacks are drawn as `fallback` (itself blank when the set lacks it too).
    GlyphSet(LineMetrics lines, std::vector<Glyph> glyphs, char32_t fallback = U'?');

    const Glyph& Find(char32_t codePoint) const;
    bool Has(char32_t codePoint) const;
    const LineMetrics& lines() const { return metrics; }
    std::size_t size() const { return sorted.size(); }

private:
    const Glyph* Lookup(char32_t codePoint) const;

    LineMetrics metrics;
    std::vector<Glyph> sorted;  // by code point
    Glyph missing;
};

}  // namespace engine
