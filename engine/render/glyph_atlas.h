// The UI font baked into one coverage picture: every glyph the screens may show, and a white patch for plain colours.
#pragma once

#include "engine/core/result.h"
#include "engine/render/glyph_set.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One byte of coverage per texel. Row 0 is the first row handed to GL (texture coordinate v = 0): the glyph
// coordinates in `glyphs()` already account for it. Labels are drawn at about 18 to 100 pixels a line, so the
// glyphs are rendered large and the renderer mipmaps them.
class GlyphAtlas {
public:
    // Pixels per em the glyphs are rasterised at, before oversampling.
    static constexpr float BakeEm = 48;
    static constexpr int Oversampling = 2;

    // Reads a TrueType file and bakes ASCII, Latin-1 and a few symbols. Fails naming the file when it
    // cannot be read, is not a font, or its glyphs do not fit the largest atlas.
    static Result<GlyphAtlas> Bake(const std::string& fontFile);

    int width() const { return w; }
    int height() const { return h; }
    const std::vector<std::uint8_t>& coverage() const { return texels; }
    const GlyphSet& glyphs() const { return set; }
    // The centre of a patch of full coverage: images without a sprite sample it, so they share the text's texture.
    glm::vec2 whiteUv() const { return white; }

private:
    GlyphAtlas() = default;

    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> texels;
    GlyphSet set;
    glm::vec2 white{0, 0};
};

}  // namespace engine
