#include "engine/core/world.h"

namespace engine {

World::World(std::uint64_t seed) : rng(seed) {}

World::~World() {
    for (SceneObject* root : registry.Roots(true)) life.DestroyTree(*root);
    serviceSlots.ForEach([](WorldService& service) { service.WorldEnding(); });
}

SceneObject& World::CreateObject(std::string name, Transform* parent) { return life.NewObject(std::move(name), parent, false); }

SceneObject& World::CreateTemplate(std::string name, Transform* parent) { return life.NewObject(std::move(name), parent, true); }

SceneObject& World::Clone(const SceneObject& original, Transform* parent) {
    Batch batch(*this);
    return cloner.Clone(original, parent).root;
}

SceneObject& World::Clone(const SceneObject& original, glm::vec3 position, glm::quat rotation, Transform* parent) {
    Batch batch(*this);
    SceneObject& copy = cloner.Clone(original, parent).root;
    copy.transform().SetPositionAndRotation(position, rotation);
    return copy;
}

void World::Destroy(Object& object, float delaySeconds) {
    if (delaySeconds <= 0) {
        life.Destroy(object);
        return;
    }
    life.DestroyLater(object, loop.now() + static_cast<double>(delaySeconds));
}

void World::DontDestroyOnLoad(SceneObject& object) {
    if (object.transform().parent()) object.transform().SetParent(nullptr);
    life.KeepOnLoad(object);
}

bool World::LoadSceneNow(std::string_view name) {
    // Inside a frame the caller itself may be part of the scene going away: wait for the end of the frame.
    // (An unknown name is refused there with a log line.)
    if (loop.inFrame() || !loader.Has(name)) return loader.Request(name);
    loader.CarryOut(*this, std::string(name));
    return true;
}

}  // namespace engine
