#include "engine/render/shape_pass.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/frustum.h"
#include "engine/render/render_list.h"
#include "engine/render/scene_shaders.h"
#include "engine/render/scene_uniforms.h"
#include "engine/render/shadow_map.h"
#include "engine/render/shape_renderer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace engine {

namespace {

constexpr std::size_t InitialInstances = 512;
// Radius over distance below which a shape counts as small on screen (a radius of about 30 pixels in a 960-pixel-tall
// view) and is drawn coarse, and below which it is tiny (about 15 pixels; a ball's own radius is some 8 of them).
constexpr float SmallShare = 0.035f;
constexpr float TinyShare = SmallShare / 2;
// A shape at least this big for its distance (its radius half the distance to its centre, or more: a ground under
// the camera) is drawn after the other opaque ones.
constexpr float UnderlayShare = 0.5f;
// Casters smaller than this (3 shadow texels, 18 cm) are drawn tiny into the shadow map: an eye, a twig.
constexpr float TinyCasterRadius = 3 * ShadowMap::Coverage / ShadowMap::Resolution;
// How far past a caster's sphere its shadow may still be read: the look-ups' normal offset and filter, with room.
constexpr float CasterMargin = 4 * ShadowMap::Coverage / ShadowMap::Resolution;

// The mesh a shape seen at `share` (its radius over its distance) is drawn with.
MeshDetail DetailAt(float squaredShare) {
    if (squaredShare >= SmallShare * SmallShare) return MeshDetail::Full;
    return squaredShare >= TinyShare * TinyShare ? MeshDetail::Coarse : MeshDetail::Tiny;
}

// Cofactors of `m`: its inverse-transpose times its determinant, which keeps normals right under non-uniform
// scale and, unlike the inverse, exists for flat (zero-size) shapes too. The sign follows a mirroring matrix.
glm::mat3 NormalMatrix(const glm::mat3& m) {
    glm::mat3 cofactors(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    if (glm::determinant(m) < 0) cofactors = -cofactors;
    return cofactors;
}

constexpr std::array<InstanceAttribute, 9> InstanceAttributes{{
    {3, 4, offsetof(ShapePass::Instance, model)},
    {4, 4, offsetof(ShapePass::Instance, model) + sizeof(glm::vec4)},
    {5, 4, offsetof(ShapePass::Instance, model) + 2 * sizeof(glm::vec4)},
    {6, 4, offsetof(ShapePass::Instance, model) + 3 * sizeof(glm::vec4)},
    {7, 3, offsetof(ShapePass::Instance, normal0)},
    {8, 3, offsetof(ShapePass::Instance, normal1)},
    {9, 3, offsetof(ShapePass::Instance, normal2)},
    {10, 4, offsetof(ShapePass::Instance, size)},
    {11, 4, offsetof(ShapePass::Instance, color)},
}};

}  // namespace

Result<void> ShapePass::Init(const ProgramCache& programs) {
    Result<GlProgram> builtShading = BuildSceneProgram(SceneProgram::Shape, GlslDialect::Current, programs);
    if (!builtShading) return Failure{builtShading.error()};
    Result<GlProgram> builtShadow = BuildSceneProgram(SceneProgram::ShapeShadow, GlslDialect::Current, programs);
    if (!builtShadow) return Failure{builtShadow.error()};
    shading = std::move(*builtShading);
    shadow = std::move(*builtShadow);
    shading.Use();
    glUniform1i(shading.Uniform("u_shadowMap"), ShadowTextureUnit);
    glUseProgram(0);

    instanceBuffer.emplace(InitialInstances * sizeof(Instance));
    for (int detail = 0; detail < MeshDetailCount; ++detail) {
        for (int kind = 0; kind < ShapeKindCount; ++kind) {
            BuildMesh(meshes[static_cast<std::size_t>(detail)][static_cast<std::size_t>(kind)],
                      BuildShapeMesh(static_cast<Shape>(kind), static_cast<MeshDetail>(detail)));
        }
    }
    for (std::vector<Placed>& bucket : buckets) bucket.reserve(64);
    staged.reserve(InitialInstances);
    casterCandidates.reserve(InitialInstances);
    return {};
}

void ShapePass::BuildMesh(UnitMesh& unit, const ShapeMesh& mesh) {
    unit.vertexArray = MakeVertexArray();
    unit.vertices = MakeBuffer();
    unit.indices = MakeBuffer();
    unit.indexCount = static_cast<GLsizei>(mesh.indices.size());
    glBindVertexArray(unit.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, unit.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(ShapeVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                          reinterpret_cast<const void*>(offsetof(ShapeVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                          reinterpret_cast<const void*>(offsetof(ShapeVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex),
                          reinterpret_cast<const void*>(offsetof(ShapeVertex, hemisphere)));
    EnableInstanceAttributes(InstanceAttributes);
    instanceBuffer->PointAttributes(InstanceAttributes, sizeof(Instance), 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, unit.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void ShapePass::Prepare(const RenderList& list, glm::vec3 camera, glm::vec3 towardsSun, const Frustum& view,
                        const Frustum& sunBox) {
    for (std::vector<Placed>& bucket : buckets) bucket.clear();
    casterCandidates.clear();
    // The lowest point of anything in view: a shadow can only fall on what is seen, so none falls below it.
    float lowestSeen = std::numeric_limits<float>::infinity();
    for (const ShapeRenderer* renderer : list.shapes()) {
        const glm::vec4 color = renderer->color;
        if (!(color.a > 0)) continue;  // fully see-through: nothing to draw
        glm::vec4 size(renderer->size, 0);
        if (renderer->shape == Shape::Capsule) {
            // Round: the width is the diameter of both halves, and what height is left is the straight part.
            size = glm::vec4(renderer->size.x, renderer->size.x, renderer->size.x,
                             std::max(renderer->size.y - renderer->size.x, 0.0f) / 2);
        }
        const glm::mat4 model = glm::translate(renderer->transform().drawnMatrix(), renderer->center);
        glm::mat3 withSize(model);
        withSize[0] *= size.x;
        withSize[1] *= size.y;
        withSize[2] *= size.z;
        // A sphere around the unit cube as placed (and a capsule's halves as moved apart).
        const glm::vec3 centre(model[3]);
        const float radius = 0.5f * std::sqrt(glm::dot(withSize[0], withSize[0]) + glm::dot(withSize[1], withSize[1]) +
                                              glm::dot(withSize[2], withSize[2])) +
                             size.w * glm::length(glm::vec3(model[1]));
        const bool transparent = color.a < 1;
        const bool seen = view.Overlaps(centre, radius);
        // See-through shapes cast no shadow: a pane of glass or a fading ghost would darken the ground as if solid.
        const bool casts = !transparent && renderer->castsShadow && sunBox.Overlaps(centre, radius);
        if (!seen && !casts) continue;
        const glm::mat3 normals = NormalMatrix(withSize);
        const Instance instance{model, normals[0], normals[1], normals[2], size, glm::clamp(color, glm::vec4(0), glm::vec4(1))};
        const int kind = ShapeIndex(renderer->shape);
        if (seen) {
            // A shape a few pixels across shows no facets: the coarser meshes cost a quarter of the vertices and less.
            const glm::vec3 away = centre - camera;
            const float squaredDistance = glm::dot(away, away);
            const float squaredShare = squaredDistance > 0 ? radius * radius / squaredDistance : 1.0f;
            const MeshDetail detail = transparent ? MeshDetail::Full : DetailAt(squaredShare);
            // The bottom of its box as placed (a flat ground's lies just under its top, where a sphere would not).
            const float halfHeight = 0.5f * (std::abs(withSize[0].y) + std::abs(withSize[1].y) + std::abs(withSize[2].y)) +
                                     size.w * std::abs(model[1].y);
            // See-through shapes blend over what is behind them: far ones first (within each kind's single draw).
            // Opaque ones go near ones first, so what they hide fails the depth test before it is shaded. The grounds
            // the camera is over come last, the highest first: what stands on them and the ground laid over them
            // (a pad on a meadow) hide most of them, and their centres, far off, say little of what is in front.
            Use use = Use::Opaque;
            float order = squaredDistance;
            if (transparent) {
                use = Use::SeeThrough;
                order = -squaredDistance;
            } else if (squaredShare >= UnderlayShare * UnderlayShare) {
                use = Use::Underlay;
                order = camera.y - (centre.y + halfHeight);
            }
            buckets[static_cast<std::size_t>(Bucket(use, detail, kind))].push_back({instance, order, squaredDistance});
            lowestSeen = std::min(lowestSeen, centre.y - halfHeight);
        }
        if (casts) casterCandidates.push_back({instance, radius, kind});
    }
    // A caster's shadow is its sphere swept away from the sun; one whose sweep, down to the lowest thing in view,
    // stays outside the view darkens nothing the player sees (the shadow of a car behind the camera). The margin
    // covers the look-ups' offset and filter.
    const glm::vec3 awayFromSun = -glm::normalize(towardsSun);
    const bool sunAbove = awayFromSun.y < -0.01f;  // else shadows run on along the ground without end
    for (const CasterCandidate& candidate : casterCandidates) {
        const glm::vec3 centre(candidate.instance.model[3]);
        const float radius = candidate.radius + CasterMargin;
        const float reach = std::max(0.0f, (centre.y + radius - lowestSeen) / -awayFromSun.y);
        if (sunAbove && std::isfinite(reach) && !view.OverlapsSweep(centre, centre + awayFromSun * reach, radius)) {
            continue;
        }
        const MeshDetail detail = candidate.radius < TinyCasterRadius ? MeshDetail::Tiny : MeshDetail::Coarse;
        buckets[static_cast<std::size_t>(Bucket(Use::Caster, detail, candidate.kind))].push_back({candidate.instance, 0, 0});
    }
    // By order, then by the centre's distance (grounds at one height).
    const auto inOrder = [](const Placed& a, const Placed& b) {
        return a.order < b.order || (a.order == b.order && a.squaredDistance < b.squaredDistance);
    };
    staged.clear();
    for (int bucket = 0; bucket < BucketCount; ++bucket) {
        std::vector<Placed>& placed = buckets[static_cast<std::size_t>(bucket)];
        const auto use = static_cast<Use>(bucket / (MeshDetailCount * ShapeKindCount));
        if (use != Use::Caster) std::sort(placed.begin(), placed.end(), inOrder);
        ranges[static_cast<std::size_t>(bucket)] = {staged.size(), placed.size()};
        for (const Placed& entry : placed) staged.push_back(entry.instance);
    }
    instanceBuffer->Upload(std::span<const Instance>(staged));
}

bool ShapePass::hasShadowCasters() const {
    for (int detail = 0; detail < MeshDetailCount; ++detail) {
        for (int kind = 0; kind < ShapeKindCount; ++kind) {
            if (ranges[static_cast<std::size_t>(Bucket(Use::Caster, static_cast<MeshDetail>(detail), kind))].count > 0) {
                return true;
            }
        }
    }
    return false;
}

// Finest detail first: those are the nearest shapes, which hide what is drawn after them.
void ShapePass::DrawBuckets(Use use, RenderCounts& counts) const {
    for (int detail = 0; detail < MeshDetailCount; ++detail) {
        for (int kind = 0; kind < ShapeKindCount; ++kind) {
            const Range& range = ranges[static_cast<std::size_t>(Bucket(use, static_cast<MeshDetail>(detail), kind))];
            if (range.count == 0) continue;
            const UnitMesh& unit = meshes[static_cast<std::size_t>(detail)][static_cast<std::size_t>(kind)];
            glBindVertexArray(unit.vertexArray.get());
            instanceBuffer->PointAttributes(InstanceAttributes, sizeof(Instance), range.first);
            glDrawElementsInstanced(GL_TRIANGLES, unit.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                    static_cast<GLsizei>(range.count));
            ++counts.drawCalls;
            counts.instances += static_cast<int>(range.count);
        }
    }
}

void ShapePass::DrawShadowCasters(RenderCounts& counts) const {
    shadow.Use();
    DrawBuckets(Use::Caster, counts);
}

void ShapePass::DrawOpaque(RenderCounts& counts) const {
    shading.Use();
    DrawBuckets(Use::Opaque, counts);
    // Where a ground and what stands on it meet, their depths tie within a pixel or so: the ground, drawn after,
    // loses the ties, so the edge shows what stands on it.
    glDepthFunc(GL_LESS);
    DrawBuckets(Use::Underlay, counts);
    glDepthFunc(GL_LEQUAL);
}

void ShapePass::DrawTransparent(RenderCounts& counts) const {
    shading.Use();
    DrawBuckets(Use::SeeThrough, counts);
}

}  // namespace engine
