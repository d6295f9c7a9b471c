// Draws the sky: a vertical gradient from the pale horizon to a bright blue above, behind everything.
#pragma once

#include "engine/render/gl_handles.h"
#include "engine/render/gl_program.h"
#include "engine/render/program_cache.h"
#include "engine/render/render_counts.h"

#include <string>

namespace engine {

class SkyPass {
public:
    // Needs a current GL context.
    Result<void> Init(const ProgramCache& programs = ProgramCache());
    // A triangle at the far plane: with depth test LEQUAL it fills only what no object covers.
    void Draw(RenderCounts& counts) const;

private:
    GlProgram program;
    GlVertexArray empty;  // the triangle's corners come from gl_VertexID, but core GL wants a vertex array bound
};

}  // namespace engine
