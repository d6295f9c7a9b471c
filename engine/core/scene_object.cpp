/*
 * Keeps a scene object's own flags here and passes work on the hierarchy or on its components to
 * the world's lifecycle.
 */
#include "engine/core/scene_object.h"

#include "engine/core/world.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : ownerWorld(&world), objectName(std::move(name)) {}

SceneObject::SceneObject(World& world, const SceneObject& original, CloneKey)
    : Object(original),
      ownerWorld(&world),
      objectName(original.objectName),
      objectTag(original.objectTag),
      selfActive(original.selfActive) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool value) {
    if (selfActive == value) return;
    selfActive = value;
    if (IsAlive()) ownerWorld->lifecycle().UpdateHierarchy(*this);
}

void SceneObject::RecountListeners() {
    std::uint8_t used = 0;
    // Starts at 1 because slot 0 is the transform. Inverting unusedHooks gives the hooks a
    // component may use, so one such component is enough to keep a bit set.
    for (std::size_t i = 1; i < components.size(); ++i) used |= static_cast<std::uint8_t>(~components[i]->unusedHooks);
    listenedHooks = used & Component::ContactHooks;
}

void SceneObject::Attach(std::unique_ptr<Component> component, Component::CloneFunction copy) {
    ownerWorld->lifecycle().Attach(*this, std::move(component), copy);
}

}  // namespace engine
