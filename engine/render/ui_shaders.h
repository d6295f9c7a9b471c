// The UI's one shader program: tinted, textured triangles in game-screen pixels, blended premultiplied.
#pragma once

#include "engine/render/gl_program.h"
#include "engine/render/program_cache.h"

#include <string>

namespace engine {

// Attributes: 0 position (vec2, game-screen pixels, origin bottom-left), 1 texture coordinate (vec2), 2 tint
// (4 normalised bytes, straight alpha). Uniforms: u_screen (vec2, the game screen's size), u_texture (sampler
// unit 0, premultiplied texels). The output is premultiplied: blend with ONE, ONE_MINUS_SRC_ALPHA.
Result<GlProgram> BuildUiProgram(GlslDialect dialect = GlslDialect::Current, const ProgramCache& programs = ProgramCache());

}  // namespace engine
