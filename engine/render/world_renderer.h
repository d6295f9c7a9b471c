// Draws the 3D scene as the main camera sees it: shapes, sprites and particles under a sun, with sky, fog and shadows.
#pragma once

#include "engine/core/result.h"
#include "engine/render/program_cache.h"
#include "engine/render/render_counts.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine {

class World;

class WorldRenderer {
public:
    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Needs a current GL context. Fails when a shader does not build.
    Result<void> Init(const ProgramCache& programs = ProgramCache());
    // Into the bound framebuffer, whose size is `viewport` pixels; the sky fills what no object covers.
    // Without a main camera only the sky is drawn.
    void Draw(World& world, glm::ivec2 viewport);
    const RenderCounts& counts() const { return last; }

private:
    struct State;
    std::unique_ptr<State> state;
    RenderCounts last;
};

}  // namespace engine
