/*
 * Maps scene names to builder functions and swaps the world's contents. Request only notes a name;
 * CarryOutRequested later passes it to CarryOut, which clears the old scene before building the
 * new one.
 */
#include "engine/core/scene_loader.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace engine {

void SceneLoader::Register(std::string name, Builder builder) { builders[std::move(name)] = std::move(builder); }

bool SceneLoader::Has(std::string_view name) const { return builders.find(name) != builders.end(); }

bool SceneLoader::Request(std::string_view name) {
    if (!Has(name)) {
        Log::Error("there is no scene named '" + std::string(name) + "'");
        return false;
    }
    // A second request before the load is carried out replaces the first.
    pending = std::string(name);
    return true;
}

void SceneLoader::CarryOut(World& world, const std::string& name) {
    Trace::Emit("scene", {{"name", name}});
    for (SceneObject* root : world.objects().Roots(false)) world.lifecycle().DestroyTree(*root);
    world.lifecycle().Reclaim();
    sceneName = name;
    ++loads;
    // The name must be registered: Request checks that, a direct caller of CarryOut has to.
    const Builder builder = builders.find(name)->second;  // a copy: the builder may register scenes
    World::Batch batch(world);
    builder(world);
}

void SceneLoader::CarryOutRequested(World& world) {
    if (pending.empty()) return;
    // Emptied before the load, so a request made by the builder stays pending for the next call.
    const std::string name = std::move(pending);
    pending.clear();
    CarryOut(world, name);
}

}  // namespace engine
