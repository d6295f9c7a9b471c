// The smaller levels of a texture made on the processor and uploaded one by one: a software rasteriser's own
// mipmap generation costs a draw per level (and compiling its shader), which the first frame waits for.
#pragma once

#include "engine/render/gl.h"

#include <cstdint>
#include <vector>

namespace engine {

// Uploads levels 1 and on of the bound GL_TEXTURE_2D whose level 0 is `base` (rows of width x channels bytes,
// unpadded), each the 2 x 2 average of the one above (an odd edge repeats its last texel), down to 1 x 1.
// `scratch` keeps its room between calls.
void UploadMipLevels(const std::uint8_t* base, int width, int height, int channels, GLint internalFormat,
                     GLenum format, std::vector<std::uint8_t>& scratch);

}  // namespace engine
