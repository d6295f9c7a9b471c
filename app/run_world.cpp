// The world of the process's one run of the game, whose memory is left to the process's exit.
#include "app/run_world.h"

namespace app {

engine::World* RunWorld::keptToExit = nullptr;

RunWorld::RunWorld(std::uint64_t seed) : owned(std::make_unique<engine::World>(seed)) {}

RunWorld::~RunWorld() {
    // What ~World does before its members go.
    engine::World& ending = *owned;
    for (engine::SceneObject* root : ending.objects().Roots(true)) ending.lifecycle().DestroyTree(*root);
    ending.services().ForEach([](engine::WorldService& service) { service.WorldEnding(); });
    keptToExit = owned.release();
}

}  // namespace app
