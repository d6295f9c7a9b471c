#include "engine/render/sky_pass.h"

#include "engine/render/scene_shaders.h"

namespace engine {

bool SkyPass::Init(std::string& error) {
    program = BuildSceneProgram(SceneProgram::Sky, error);
    empty = MakeVertexArray();
    return static_cast<bool>(program);
}

void SkyPass::Draw(RenderCounts& counts) const {
    program.Use();
    glBindVertexArray(empty.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++counts.drawCalls;
}

}  // namespace engine
