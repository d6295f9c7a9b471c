#include "engine/render/sky_pass.h"

#include "engine/render/scene_shaders.h"

namespace engine {

Result<void> SkyPass::Init(const ProgramCache& programs) {
    Result<GlProgram> built = BuildSceneProgram(SceneProgram::Sky, GlslDialect::Current, programs);
    if (!built) return Failure{built.error()};
    program = std::move(*built);
    empty = MakeVertexArray();
    return {};
}

void SkyPass::Draw(RenderCounts& counts) const {
    program.Use();
    glBindVertexArray(empty.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++counts.drawCalls;
}

}  // namespace engine
