/*
 * Halves a picture again and again on the processor and hands each result to GL as the next mipmap
 * level. A first pass over the sizes adds up the bytes needed, and a second fills and uploads the
 * levels, each read from the one before. The caller must have the texture bound.
 */
#include "engine/render/mip_levels.h"

#include <algorithm>
#include <cstddef>

namespace engine {

void UploadMipLevels(const std::uint8_t* base, int width, int height, int channels, GLint internalFormat,
                     GLenum format, std::vector<std::uint8_t>& scratch) {
    if (width <= 0 || height <= 0) return;
    std::size_t total = 0;
    // A 4 x 2 picture of one channel has levels of 2 x 1 and 1 x 1, so the total is 3 bytes.
    for (int w = width, h = height; w > 1 || h > 1;) {
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        total += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(channels);
    }
    // Sized once, before pointers into it are taken, since a later resize could move the levels.
    scratch.resize(total);
    const std::uint8_t* above = base;
    std::uint8_t* level = scratch.data();
    GLint index = 0;
    // Rows are packed without padding, while GL's default expects each to start on a multiple of 4
    // bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int w = width, h = height; w > 1 || h > 1;) {
        const int aboveWidth = w;
        const int aboveHeight = h;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        const auto texel = [&](int x, int y, int c) {
            // When the level above is 1 wide, column 2 * x + 1 is 1 and falls back to 0, which
            // keeps the read inside the picture.
            x = std::min(x, aboveWidth - 1);
            y = std::min(y, aboveHeight - 1);
            return static_cast<int>(above[(static_cast<std::size_t>(y) * static_cast<std::size_t>(aboveWidth) +
                                           static_cast<std::size_t>(x)) * static_cast<std::size_t>(channels) +
                                          static_cast<std::size_t>(c)]);
        };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                for (int c = 0; c < channels; ++c) {
                    const int sum = texel(2 * x, 2 * y, c) + texel(2 * x + 1, 2 * y, c) + texel(2 * x, 2 * y + 1, c) +
                                    texel(2 * x + 1, 2 * y + 1, c);
                    level[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) *
                              static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                        static_cast<std::uint8_t>((sum + 2) / 4);
                }
            }
        }
        glTexImage2D(GL_TEXTURE_2D, ++index, internalFormat, w, h, 0, format, GL_UNSIGNED_BYTE, level);
        above = level;
        level += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(channels);
    }
    // Back to GL's default, which other uploads may count on.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

}  // namespace engine
