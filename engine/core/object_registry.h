// The world's scene objects in creation order, and the look-ups over the live scene.
#pragma once

#include "engine/core/object.h"
#include "engine/core/scene_object.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Camera;

class ObjectRegistry {
public:
    SceneObject& Add(std::unique_ptr<SceneObject> object);

    // Look-ups, in creation order, among active objects (templates never).
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& object : objects) {
            if (!object->IsAlive() || !object->activeInHierarchy()) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    SceneObject* FindWithTag(std::string_view tag) const;
    SceneObject* Find(std::string_view name) const;
    // The first enabled camera tagged "MainCamera", or null; kept until it stops qualifying.
    Camera* mainCamera();

    // The live objects without a parent, in creation order; those kept through loads only if asked.
    std::vector<SceneObject*> Roots(bool withKeptOnLoad) const;
    const std::vector<std::unique_ptr<SceneObject>>& all() const { return objects; }
    // Frees the destroyed objects.
    void RemoveDead();

private:
    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<std::unique_ptr<SceneObject>> spareGone;  // always empty: room for RemoveDead
    Ref<Camera> cachedCamera;
};

}  // namespace engine
