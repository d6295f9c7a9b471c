// Draws the world's shape renderers: one instanced draw per shape kind and material (opaque, then see-through),
// and the same shapes again into the sun's shadow map.
#pragma once

#include "engine/render/gl_handles.h"
#include "engine/render/gl_program.h"
#include "engine/render/instance_buffer.h"
#include "engine/render/program_cache.h"
#include "engine/render/render_counts.h"
#include "engine/render/shape_mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Frustum;
class RenderList;

class ShapePass {
public:
    // The per-instance data, as the vertex shader reads it (scene_shaders.cpp, attributes 3 to 11).
    struct Instance {
        glm::mat4 model;                     // the object's matrix, moved to the shape's centre
        glm::vec3 normal0, normal1, normal2;  // the normals' matrix, by columns
        glm::vec4 size;                      // extents; w: half a capsule's straight part
        glm::vec4 color;
    };

    // Needs a current GL context: the unit meshes, the instance buffer and both programs.
    Result<void> Init(const ProgramCache& programs = ProgramCache());
    // Gathers this frame's shapes from the list and uploads them: those the camera's `view` may see (see-through
    // ones sorted far to near from `camera`) and the opaque ones inside the sun's shadow box `sunBox`.
    void Prepare(const RenderList& list, glm::vec3 camera, const Frustum& view, const Frustum& sunBox);
    bool hasShadowCasters() const;

    // Opaque shapes into the bound depth target, with the shadow program (depth only).
    void DrawShadowCasters(RenderCounts& counts) const;
    // Expects the shadow map on ShadowTextureUnit; blending and depth writes are the caller's.
    void DrawOpaque(RenderCounts& counts) const;
    void DrawTransparent(RenderCounts& counts) const;

private:
    // Per kind: opaque and see-through shapes in view, then per kind the shadow casters, then the opaque shapes
    // in view that are small on screen. The last two are drawn with the coarse meshes.
    static constexpr int BucketCount = ShapeKindCount * 4;
    static int Bucket(int kind, bool transparent) { return kind * 2 + (transparent ? 1 : 0); }
    static int CasterBucket(int kind) { return ShapeKindCount * 2 + kind; }
    static int SmallBucket(int kind) { return ShapeKindCount * 3 + kind; }

    struct UnitMesh {
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
    };
    struct Range {
        std::size_t first = 0;
        std::size_t count = 0;
    };

    void DrawBucket(int bucket, RenderCounts& counts) const;
    void BuildMesh(UnitMesh& unit, const ShapeMesh& mesh);

    std::array<UnitMesh, ShapeKindCount> meshes;
    std::array<UnitMesh, ShapeKindCount> coarseMeshes;
    std::optional<InstanceBuffer> instanceBuffer;
    GlProgram shading;
    GlProgram shadow;
    // Kept between frames: clear() keeps their room, so a frame allocates nothing.
    std::array<std::vector<Instance>, BucketCount> buckets;
    std::vector<Instance> staged;
    std::array<Range, BucketCount> ranges{};
};

}  // namespace engine
