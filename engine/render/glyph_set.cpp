#include "engine/render/glyph_set.h"

#include <algorithm>

namespace engine {

GlyphSet::GlyphSet(LineMetrics lines, std::vector<Glyph> glyphs, char32_t fallback)
    : metrics(lines), sorted(std::move(glyphs)) {
    std::sort(sorted.begin(), sorted.end(), [](const Glyph& a, const Glyph& b) { return a.codePoint < b.codePoint; });
    if (const Glyph* stand = Lookup(fallback)) missing = *stand;
}

const Glyph* GlyphSet::Lookup(char32_t codePoint) const {
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), codePoint,
                                     [](const Glyph& glyph, char32_t wanted) { return glyph.codePoint < wanted; });
    return it != sorted.end() && it->codePoint == codePoint ? &*it : nullptr;
}

const Glyph& GlyphSet::Find(char32_t codePoint) const {
    const Glyph* found = Lookup(codePoint);
    return found ? *found : missing;
}

bool GlyphSet::Has(char32_t codePoint) const { return Lookup(codePoint) != nullptr; }

}  // namespace engine
