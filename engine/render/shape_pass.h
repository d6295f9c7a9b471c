// Draws the world's shape renderers: one instanced draw per shape kind, mesh detail and material (opaque, then
// see-through), and the same shapes again into the sun's shadow map.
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
    // ones sorted far to near from `camera`), each with a mesh as fine as its size on screen needs, and the opaque
    // ones inside the sun's shadow box `sunBox` whose shadow, cast away from `towardsSun`, may fall in the view.
    void Prepare(const RenderList& list, glm::vec3 camera, glm::vec3 towardsSun, const Frustum& view,
                 const Frustum& sunBox);
    bool hasShadowCasters() const;

    // Opaque shapes into the bound depth target, with the shadow program (depth only).
    void DrawShadowCasters(RenderCounts& counts) const;
    // Expects the shadow map on ShadowTextureUnit and the depth test LEQUAL (left so); blending and depth writes are
    // the caller's.
    void DrawOpaque(RenderCounts& counts) const;
    void DrawTransparent(RenderCounts& counts) const;

private:
    // What a bucket's shapes are drawn for; each bucket holds one of these, one mesh detail and one kind. Underlays
    // are opaque shapes big around the camera, such as the ground it is over: drawn after the other opaque ones.
    enum class Use { Opaque, Underlay, SeeThrough, Caster };
    static constexpr int UseCount = 4;
    static constexpr int BucketCount = UseCount * MeshDetailCount * ShapeKindCount;
    static int Bucket(Use use, MeshDetail detail, int kind) {
        return (static_cast<int>(use) * MeshDetailCount + static_cast<int>(detail)) * ShapeKindCount + kind;
    }

    struct UnitMesh {
        GlVertexArray vertexArray;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
    };
    // A shape for this frame and where it goes in its bucket's draw (smaller first).
    struct Placed {
        Instance instance;
        float order;
        float squaredDistance;  // of its centre from the camera
    };
    struct CasterCandidate {
        Instance instance;
        float radius;
        int kind;
    };
    struct Range {
        std::size_t first = 0;
        std::size_t count = 0;
    };

    void DrawBuckets(Use use, RenderCounts& counts) const;
    void BuildMesh(UnitMesh& unit, const ShapeMesh& mesh);

    std::array<std::array<UnitMesh, ShapeKindCount>, MeshDetailCount> meshes;  // by detail, then kind
    std::optional<InstanceBuffer> instanceBuffer;
    GlProgram shading;
    GlProgram shadow;
    // Kept between frames: clear() keeps their room, so a frame allocates nothing.
    std::array<std::vector<Placed>, BucketCount> buckets;
    std::vector<Instance> staged;
    std::vector<CasterCandidate> casterCandidates;
    std::array<Range, BucketCount> ranges{};
};

}  // namespace engine
