#include "engine/render/sky_pass.h"

#include "engine/render/scene_shaders.h"

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

namespace engine {

namespace {

// How far under the horizon the area reaches, in the height of a unit view ray (about four pixels of a 960-pixel
// view): the sky there is the cleared colour still, and the line's rounding never leaves a gap above it.
constexpr float HorizonMargin = 0.005f;

// The world ray from the near to the far plane through a point of the screen, as the sky's vertex stage finds it.
glm::vec3 RayAt(const glm::mat4& inverseViewProjection, glm::vec2 corner) {
    const glm::vec4 farPoint = inverseViewProjection * glm::vec4(corner, 1, 1);
    const glm::vec4 nearPoint = inverseViewProjection * glm::vec4(corner, -1, 1);
    return glm::vec3(farPoint) / farPoint.w - glm::vec3(nearPoint) / nearPoint.w;
}

}  // namespace

SkyArea SkyAreaOf(const glm::mat4& inverseViewProjection) {
    // The ray's height is affine over the screen, so the square is cut along a straight line.
    const float margin = HorizonMargin * glm::length(RayAt(inverseViewProjection, {0, 0}));
    const std::array<glm::vec2, 4> square{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    std::array<float, 4> above{};
    for (std::size_t i = 0; i < square.size(); ++i) above[i] = RayAt(inverseViewProjection, square[i]).y + margin;
    SkyArea area;
    for (std::size_t i = 0; i < square.size(); ++i) {
        const std::size_t next = (i + 1) % square.size();
        if (above[i] >= 0) area.corners[static_cast<std::size_t>(area.count++)] = square[i];
        if ((above[i] >= 0) != (above[next] >= 0)) {
            const float t = above[i] / (above[i] - above[next]);
            area.corners[static_cast<std::size_t>(area.count++)] = square[i] + (square[next] - square[i]) * t;
        }
    }
    return area;
}

Result<void> SkyPass::Init(const ProgramCache& programs) {
    Result<GlProgram> built = BuildSceneProgram(SceneProgram::Sky, GlslDialect::Current, programs);
    if (!built) return Failure{built.error()};
    program = std::move(*built);
    vertexArray = MakeVertexArray();
    corners = MakeBuffer();
    glBindVertexArray(vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, corners.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(SkyArea::corners), nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return {};
}

void SkyPass::Draw(const glm::mat4& inverseViewProjection, RenderCounts& counts) const {
    const SkyArea area = SkyAreaOf(inverseViewProjection);
    if (area.count < 3) return;  // looking down at the ground: no sky in view
    glBindBuffer(GL_ARRAY_BUFFER, corners.get());
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(static_cast<std::size_t>(area.count) * sizeof(glm::vec2)),
                    area.corners.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    program.Use();
    glBindVertexArray(vertexArray.get());
    glDrawArrays(GL_TRIANGLE_FAN, 0, area.count);
    ++counts.drawCalls;
}

}  // namespace engine
