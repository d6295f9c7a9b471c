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
    // The live ones close up in place and the dead go through a list kept for the next time: a scene load
    // frees and makes a whole scene without either list growing again.
    std::vector<std::unique_ptr<SceneObject>> gone;
    gone.swap(spareGone);
    std::size_t kept = 0;
    for (auto& object : objects) {
        if (!object->IsAlive()) {
            gone.push_back(std::move(object));
        } else if (&object != &objects[kept]) {
            objects[kept++] = std::move(object);
        } else {
            ++kept;
        }
    }
    objects.resize(kept);
    gone.clear();  // after the list is closed up, so a destructor that looks at the registry sees only live objects
    if (spareGone.empty()) spareGone.swap(gone);
}

}  // namespace engine
