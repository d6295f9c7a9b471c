// Draws the visible particle emitters' particles as soft camera-facing dots that fade out as they age: one draw.
#pragma once

#include "engine/render/gl_handles.h"
#include "engine/render/gl_program.h"
#include "engine/render/instance_buffer.h"
#include "engine/render/program_cache.h"
#include "engine/render/render_counts.h"

#include <glm/vec4.hpp>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class ParticleSystem;

class ParticlePass {
public:
    struct Instance {
        glm::vec4 positionSize;  // world position; w: the quad's side in metres
        glm::vec4 color;         // alpha already faded by age
    };

    // Needs a current GL context.
    Result<void> Init(const ProgramCache& programs = ProgramCache());
    void Prepare(std::span<const ParticleSystem* const> emitters);
    // Blending and depth state are the caller's.
    void Draw(RenderCounts& counts) const;

    // How much of its colour's alpha a particle keeps at `age` of `lifetime` seconds: all of it for most of
    // its life, then smoothly none.
    static float Fade(float age, float lifetime);

private:
    GlProgram program;
    GlVertexArray vertexArray;
    GlBuffer corners;
    std::optional<InstanceBuffer> instanceBuffer;
    std::vector<Instance> staged;  // kept between frames
};

}  // namespace engine
