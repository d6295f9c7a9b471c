#include "engine/core/object_registry.h"

#include "engine/core/camera.h"

namespace engine {

SceneObject& ObjectRegistry::Add(std::unique_ptr<SceneObject> object) {
    objects.push_back(std::move(object));
    return *objects.back();
}

SceneObject* ObjectRegistry::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects) {
        if (object->IsAlive() && object->activeInHierarchy() && object->CompareTag(tag)) return object.get();
    }
    return nullptr;
}

SceneObject* ObjectRegistry::Find(std::string_view name) const {
    for (const auto& object : objects) {
        if (object->IsAlive() && object->activeInHierarchy() && object->name() == name) return object.get();
    }
    return nullptr;
}

Camera* ObjectRegistry::mainCamera() {
    if (Camera* cached = cachedCamera.get()) {
        if (cached->isActiveAndEnabled() && cached->sceneObject().CompareTag("MainCamera")) return cached;
    }
    cachedCamera.Reset();
    for (const auto& object : objects) {
        if (!object->IsAlive() || !object->activeInHierarchy() || !object->CompareTag("MainCamera")) continue;
        Camera* camera = object->GetComponent<Camera>();
        if (camera && camera->enabled()) {
            cachedCamera = Ref<Camera>(camera);
            return camera;
        }
    }
    return nullptr;
}

std::vector<SceneObject*> ObjectRegistry::Roots(bool withKeptOnLoad) const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects) {
        if (!object->IsAlive() || object->transform().parent()) continue;
        if (withKeptOnLoad || !object->keptOnLoad()) roots.push_back(object.get());
    }
    return roots;
}

void ObjectRegistry::RemoveDead() {
    std::vector<std::unique_ptr<SceneObject>> kept;
    std::vector<std::unique_ptr<SceneObject>> gone;
    kept.reserve(objects.size());
    for (auto& object : objects) (object->IsAlive() ? kept : gone).push_back(std::move(object));
    objects.swap(kept);
    gone.clear();  // after the swap, so a destructor that looks at the registry sees only live objects
}

}  // namespace engine
