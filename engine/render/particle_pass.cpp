/*
 * Gathers the particles of several emitters into one array and draws them all as instances of a
 * single quad. Init builds the program and buffers and must succeed before the other steps.
 * Prepare then stages and uploads the particles, and Draw issues one call for whatever was staged
 * last.
 */
#include "engine/render/particle_pass.h"

#include "engine/anim/particle_system.h"
#include "engine/render/scene_shaders.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace engine {

namespace {

constexpr std::size_t InitialParticles = 1024;
constexpr float FadeFrom = 0.6f;  // of the lifetime

// Locations 1 and 2 follow the quad corner at location 0, and must match the shader's inputs.
constexpr std::array<InstanceAttribute, 2> InstanceAttributes{{
    {1, 4, offsetof(ParticlePass::Instance, positionSize)},
    {2, 4, offsetof(ParticlePass::Instance, color)},
}};

}  // namespace

Result<void> ParticlePass::Init(const ProgramCache& programs) {
    Result<GlProgram> built = BuildSceneProgram(SceneProgram::Particle, GlslDialect::Current, programs);
    if (!built) return Failure{built.error()};
    program = std::move(*built);
    instanceBuffer.emplace(InitialParticles * sizeof(Instance));
    vertexArray = MakeVertexArray();
    corners = MakeBuffer();
    // Corners of a unit square around the origin, in triangle strip order: two below, then two
    // above.
    constexpr std::array<float, 8> strip{-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glBindVertexArray(vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, corners.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(strip), strip.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // The vertex array must still be bound here, as it records these settings; Draw then only
    // binds it.
    EnableInstanceAttributes(InstanceAttributes);
    instanceBuffer->PointAttributes(InstanceAttributes, sizeof(Instance), 0);
    glBindVertexArray(0);
    staged.reserve(InitialParticles);
    return {};
}

float ParticlePass::Fade(float age, float lifetime) {
    // Written as a negation so that a NaN lifetime also gives 0 and never reaches the division.
    if (!(lifetime > 0)) return 0;
    // At age 8 of 10, t is (0.8 - 0.6) / 0.4 = 0.5 and the result 1 - 0.25 * 2 = 0.5. Up to 60% of
    // the lifetime t is 0 and the result 1.
    const float t = std::clamp((age / lifetime - FadeFrom) / (1 - FadeFrom), 0.0f, 1.0f);
    return 1 - t * t * (3 - 2 * t);
}

void ParticlePass::Prepare(std::span<const ParticleSystem* const> emitters) {
    staged.clear();
    for (const ParticleSystem* emitter : emitters) {
        for (const ParticleSystem::Particle& particle : emitter->particles()) {
            glm::vec4 color = glm::clamp(particle.color, glm::vec4(0), glm::vec4(1));
            color.a *= Fade(emitter->AgeOf(particle), particle.lifetime);
            // Particles that would show nothing are dropped here, so they cost neither upload nor
            // drawing.
            if (color.a <= 0 || !(particle.size > 0)) continue;
            staged.push_back({glm::vec4(emitter->PositionOf(particle), particle.size), color});
        }
    }
    instanceBuffer->Upload(std::span<const Instance>(staged));
}

void ParticlePass::Draw(RenderCounts& counts) const {
    // With nothing staged, no GL state is touched and the counts stay as they are.
    if (staged.empty()) return;
    program.Use();
    glBindVertexArray(vertexArray.get());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(staged.size()));
    ++counts.drawCalls;
    counts.instances += static_cast<int>(staged.size());
}

}  // namespace engine
