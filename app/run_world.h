// The world of the process's one run of the game, whose memory is left to the process's exit.
#pragma once

#include "engine/core/world.h"

#include <cstdint>
#include <memory>

namespace app {

// It ends where the run's scope closes, as the world's destructor would end it (every object destroyed, their
// OnDisable and OnDestroy run, the services told), but its memory goes back with the process, at once: freeing
// its ten thousand blocks one by one was a twentieth of a headless start.
class RunWorld {
public:
    explicit RunWorld(std::uint64_t seed);
    ~RunWorld();
    RunWorld(const RunWorld&) = delete;
    RunWorld& operator=(const RunWorld&) = delete;

    engine::World& world() { return *owned; }

private:
    std::unique_ptr<engine::World> owned;
    // The ended world, reachable until the exit so that a leak checker counts it as kept rather than lost.
    static engine::World* keptToExit;
};

}  // namespace app
