#include "engine/render/world_renderer.h"

#include "engine/render/gl.h"

namespace engine {

// A placeholder until the scene renderer lands: the sky colour only.
struct WorldRenderer::State {};

WorldRenderer::WorldRenderer() = default;
WorldRenderer::~WorldRenderer() = default;

bool WorldRenderer::Init(std::string&) {
    state = std::make_unique<State>();
    return true;
}

void WorldRenderer::Draw(World&, glm::ivec2) {
    glClearColor(0.55f, 0.75f, 0.95f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    last = {};
}

}  // namespace engine
