/*
 * Turns the render list's sprites into instanced quads, batched so that neighbours with the same
 * texture share a draw call. Init builds the program and buffers and has to succeed before the
 * other two are called. Prepare collects entries, sorts them, flattens them into staged instances
 * with the runs that index them, and uploads the instances. Draw only replays those runs, so it
 * shows whatever the last Prepare left.
 */
#include "engine/render/sprite_pass.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/render_list.h"
#include "engine/render/scene_shaders.h"
#include "engine/render/scene_uniforms.h"
#include "engine/render/sprite_renderer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cstddef>

namespace engine {

namespace {

// A starting size only: the vectors reserved with it grow past it on their own.
constexpr std::size_t InitialSprites = 64;

// Location, float count and byte offset of each per-instance input. The counts have to match the
// fields of Instance, and the locations start at 1 because 0 carries the quad's corner.
constexpr std::array<InstanceAttribute, 4> InstanceAttributes{{
    {1, 3, offsetof(SpritePass::Instance, pivot)},
    {2, 4, offsetof(SpritePass::Instance, area)},
    {3, 4, offsetof(SpritePass::Instance, uv)},
    {4, 4, offsetof(SpritePass::Instance, color)},
}};

}  // namespace

Result<void> SpritePass::Init(const ProgramCache& programs) {
    Result<GlProgram> built = BuildSceneProgram(SceneProgram::Sprite, GlslDialect::Current, programs);
    if (!built) return Failure{built.error()};
    program = std::move(*built);
    // glUniform1i writes to the program in use, so this has to come before it.
    program.Use();
    glUniform1i(program.Uniform("u_texture"), SpriteTextureUnit);
    glUseProgram(0);

    instanceBuffer.emplace(InitialSprites * sizeof(Instance));
    vertexArray = MakeVertexArray();
    corners = MakeBuffer();
    // Unit square corners in triangle strip order: (0,0), (1,0), (0,1), (1,1). Another order would
    // fold the quad over itself.
    constexpr std::array<float, 8> strip{0, 0, 1, 0, 0, 1, 1, 1};
    glBindVertexArray(vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, corners.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(strip), strip.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    EnableInstanceAttributes(InstanceAttributes);
    instanceBuffer->PointAttributes(InstanceAttributes, sizeof(Instance), 0);
    glBindVertexArray(0);
    entries.reserve(InitialSprites);
    staged.reserve(InitialSprites);
    runs.reserve(InitialSprites);
    return {};
}

void SpritePass::Prepare(const RenderList& list, glm::vec3 camera, glm::vec3 forward) {
    textures.Sweep();
    entries.clear();
    for (SpriteRenderer* renderer : list.sprites()) {
        if (!renderer->sprite) {
            faults.Report(*renderer, "the SpriteRenderer has no sprite; it is not drawn");
            continue;
        }
        const glm::vec4 color = glm::clamp(renderer->color, glm::vec4(0), glm::vec4(1));
        // Tested after the clamp, so a negative alpha counts as fully transparent too.
        if (color.a <= 0) continue;
        const Sprite& sprite = *renderer->sprite;
        const Texture& picture = *sprite.texture();
        if (sprite.rect().width <= 0 || sprite.rect().height <= 0) continue;

        const Transform& transform = renderer->transform();
        const glm::vec3 scale = transform.lossyScale();
        const Rect bounds = sprite.bounds();
        glm::vec4 area(bounds.xMin() * scale.x, bounds.yMin() * scale.y, bounds.xMax() * scale.x, bounds.yMax() * scale.y);
        const glm::vec2 size(static_cast<float>(picture.width()), static_cast<float>(picture.height()));
        glm::vec4 uv(sprite.rect().min() / size, sprite.rect().max() / size);
        // A flip mirrors the picture about its pivot: the area's edges swap sides and keep their pixels.
        if (renderer->flipX) {
            // An area from x = -0.5 to 1.5 becomes -1.5 to 0.5, and the u coordinates swap with
            // it. The right side is built in full before it is assigned, so it reads the old
            // edges.
            area = {-area.z, area.y, -area.x, area.w};
            uv = {uv.z, uv.y, uv.x, uv.w};
        }
        if (renderer->flipY) {
            area = {area.x, -area.w, area.z, -area.y};
            uv = {uv.x, uv.w, uv.z, uv.y};
        }
        const glm::vec3 pivot = transform.drawnPosition();  // where a body carrying it is drawn
        entries.push_back({renderer->sortingOrder, glm::dot(pivot - camera, forward), textures.Get(sprite.texture()),
                           {pivot, area, uv, color}});
    }
    // Texture is compared before depth so that equal pictures end up side by side and can share a
    // run. Depth therefore orders only sprites of one picture; between different pictures the
    // sorting order is what decides reliably.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.depth > b.depth;
    });
    staged.clear();
    runs.clear();
    for (const Entry& entry : entries) {
        // Textures 5, 5, 7 give the runs {5, first 0, count 2} and {7, first 2, count 1}. A run
        // may span several sorting orders when the texture stays the same, because instances
        // within one draw are still blended in staged order.
        if (runs.empty() || runs.back().texture != entry.texture) runs.push_back({entry.texture, staged.size(), 0});
        ++runs.back().count;
        staged.push_back(entry.instance);
    }
    instanceBuffer->Upload(std::span<const Instance>(staged));
}

void SpritePass::Draw(RenderCounts& counts) const {
    if (runs.empty()) return;
    program.Use();
    glBindVertexArray(vertexArray.get());
    glActiveTexture(GL_TEXTURE0 + SpriteTextureUnit);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Run& run : runs) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        // glDrawArraysInstanced has no parameter for a first instance, so the attributes are
        // pointed at the run's start instead. This changes the vertex array, which has to be bound
        // by now.
        instanceBuffer->PointAttributes(InstanceAttributes, sizeof(Instance), run.first);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(run.count));
        ++counts.drawCalls;
        counts.instances += static_cast<int>(run.count);
    }
}

}  // namespace engine
