// Dust and splinters where a crate is knocked: a few emitters taken in turn, each puffing for a moment.
#pragma once

#include "engine/anim/particle_system.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace engine {
class World;
}

namespace scenes {

class CrateBursts : public engine::Component {
public:
    static constexpr int Count = 8;  // a wall knocks a handful of crates at once; older puffs give way
    static constexpr float PuffSeconds = 0.08f;

    struct Puff {
        engine::Ref<engine::ParticleSystem> dust;
        engine::Ref<engine::ParticleSystem> splinters;
        float dustRate = 0;
        float splinterRate = 0;
        float left = 0;  // seconds of emission left
    };

    // A puff of dust and a spray of splinters in `color` (the crate's own) at `at`.
    void Burst(glm::vec3 at, glm::vec4 color);

    std::array<Puff, Count> puffs;

protected:
    void Update() override;

private:
    int next = 0;
};

// The bursts' emitters under one object "CrateBursts", silent until a crate is knocked.
CrateBursts& BuildCrateBursts(engine::World& world);

}  // namespace scenes
