// Draws the world's sprite renderers as tinted, alpha-blended quads facing the camera: one draw per picture.
#pragma once

#include "engine/core/missing_reference.h"
#include "engine/render/gl_handles.h"
#include "engine/render/gl_program.h"
#include "engine/render/instance_buffer.h"
#include "engine/render/program_cache.h"
#include "engine/render/render_counts.h"
#include "engine/render/texture_cache.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {

class RenderList;
class SpriteRenderer;

class SpritePass {
public:
    struct Instance {
        glm::vec3 pivot;  // world position of the sprite's pivot
        glm::vec4 area;   // xMin, yMin, xMax, yMax around the pivot, in metres along the camera's right and up
        glm::vec4 uv;     // texture coordinates at the area's (xMin, yMin) and (xMax, yMax) corners
        glm::vec4 color;
    };

    // Needs a current GL context.
    Result<void> Init(const ProgramCache& programs = ProgramCache());
    // Gathers this frame's sprites: by sorting order; within one order by picture (one draw each), far to near
    // from the camera. A renderer without a sprite is reported once and skipped.
    void Prepare(const RenderList& list, glm::vec3 camera, glm::vec3 forward);
    // Depth state is the caller's; blending is premultiplied (the cache uploads pictures so), left on.
    void Draw(RenderCounts& counts) const;

private:
    struct Entry {
        int sortingOrder;
        float depth;
        GLuint texture;
        Instance instance;
    };
    struct Run {
        GLuint texture;
        std::size_t first;
        std::size_t count;
    };

    GlProgram program;
    GlVertexArray vertexArray;
    GlBuffer corners;
    std::optional<InstanceBuffer> instanceBuffer;
    TextureCache textures;
    // Kept between frames.
    std::vector<Entry> entries;
    std::vector<Instance> staged;
    std::vector<Run> runs;
    ReportedObjects faults;
};

}  // namespace engine
