// A named, tagged node of the scene: its transform, its components and its active flag.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class World;

class SceneObject final : public Object {
public:
    // Only the lifecycle makes clones.
    class CloneKey {
        friend class Lifecycle;
        CloneKey() = default;
    };

    SceneObject(World& world, std::string name);
    // The copy made by a clone: takes the identity reserved for it, and the name, tag and active flag.
    SceneObject(World& world, const SceneObject& original, CloneKey);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;

    const std::string& name() const { return objectName; }
    void SetName(std::string value) { objectName = std::move(value); }
    const std::string& tag() const { return objectTag; }
    void SetTag(std::string value) { objectTag = std::move(value); }
    bool CompareTag(std::string_view value) const { return objectTag == value; }

    bool activeSelf() const { return selfActive; }
    bool activeInHierarchy() const { return hierarchyActive; }
    void SetActive(bool value);
    // A template is a dormant tree kept only to be cloned: no hooks, not found by look-ups.
    bool isTemplate() const { return templateTree; }
    // Kept through scene loads (World::DontDestroyOnLoad).
    bool keptOnLoad() const { return survivesLoad; }

    Transform& transform() const { return *ownTransform; }
    World& world() const { return *ownerWorld; }

    // Adds a component; its Awake runs now when the object is active (or when the current batch ends).
    template <class T>
    T& AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>();
        component->classUnusedHooks = &UnusedHooksOf<T>::bits;
        T& result = *component;
        Component::CloneFunction copy = nullptr;
        if constexpr (std::is_copy_constructible_v<T>) {
            copy = [](const Component& original, const CloneMap&) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(original));
            };
        }
        Attach(std::move(component), copy);
        return result;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (!component->IsAlive()) continue;
            if (T* found = As<T>(*component)) return found;
        }
        return nullptr;
    }

    // The component as a T, or null. A final class is matched by its exact type, which is much cheaper than the
    // general cast: the look-ups of laying out a screen or placing a collider ask for such classes most.
    template <class T>
    static T* As(Component& component) {
        if constexpr (std::is_final_v<T>) {
            return typeid(component) == typeid(T) ? static_cast<T*>(&component) : nullptr;
        } else {
            return dynamic_cast<T*>(&component);
        }
    }

    // The first on this object or its descendants, depth first; inactive descendants only if asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !hierarchyActive) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (int i = 0; i < ownTransform->childCount(); ++i) {
            if (T* found = ownTransform->GetChild(i).sceneObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    // The nearest on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = ownTransform; t; t = t->parent()) {
            if (T* found = t->sceneObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !hierarchyActive) return;
        for (const auto& component : components) {
            if (!component->IsAlive()) continue;
            if (T* found = As<T>(*component)) out.push_back(found);
        }
        for (int i = 0; i < ownTransform->childCount(); ++i) {
            ownTransform->GetChild(i).sceneObject().GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    const std::vector<std::unique_ptr<Component>>& allComponents() const { return components; }

    // False when no component here uses that contact hook, so the physics world need not offer it.
    bool MayListen(Component::Hook hook) const { return (listenedHooks & Component::HookBit(hook)) != 0; }
    // After a component turned out to leave a contact hook empty.
    void RecountListeners();

private:
    friend class Lifecycle;
    void Attach(std::unique_ptr<Component> component, Component::CloneFunction copy);

    World* ownerWorld;
    std::string objectName;
    std::string objectTag = "Untagged";
    std::vector<std::unique_ptr<Component>> components;  // [0] is the transform
    Transform* ownTransform = nullptr;
    bool selfActive = true;
    bool hierarchyActive = true;
    bool templateTree = false;
    bool survivesLoad = false;
    bool inBatch = false;  // created inside a batch whose end has not come yet
    std::uint8_t listenedHooks = 0;  // contact hooks some component of this object may use
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

inline Transform& Component::transform() const { return owner->transform(); }
inline World& Component::world() const { return owner->world(); }
inline const std::string& Component::name() const { return owner->name(); }

}  // namespace engine
