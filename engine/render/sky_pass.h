// Draws the sky: a vertical gradient from the pale horizon to a bright blue above, behind everything.
#pragma once

#include "engine/render/gl_handles.h"
#include "engine/render/gl_program.h"
#include "engine/render/program_cache.h"
#include "engine/render/render_counts.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <array>
#include <string>

namespace engine {

// Where the view sees the sky above the horizon: the screen's square in normalised device coordinates cut along the
// horizon (with a sliver under it), 0 to 5 corners, counter-clockwise.
struct SkyArea {
    std::array<glm::vec2, 5> corners{};
    int count = 0;
};
// `inverseViewProjection` takes clip space to the world.
SkyArea SkyAreaOf(const glm::mat4& inverseViewProjection);

class SkyPass {
public:
    // Needs a current GL context.
    Result<void> Init(const ProgramCache& programs = ProgramCache());
    // The sky area at the far plane: with depth test LEQUAL it fills only what no object covers. Under the horizon
    // the sky is the horizon's colour all over, which is what the frame is cleared to, so it is not drawn there.
    void Draw(const glm::mat4& inverseViewProjection, RenderCounts& counts) const;

private:
    GlProgram program;
    GlVertexArray vertexArray;
    GlBuffer corners;
};

}  // namespace engine
