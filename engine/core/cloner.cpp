/*
 * Clones a tree in two passes: the first reserves an identity for each object and component, the
 * second builds the copies from the root down. References can therefore be mapped to copies that
 * are not built yet. The finished root is attached to its parent last.
 */
#include "engine/core/cloner.h"

#include "engine/core/clone_map.h"
#include "engine/core/lifecycle.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {

void Reserve(CloneMap& map, const SceneObject& object) {
    map.Reserve(object);
    for (const auto& component : object.allComponents()) map.Reserve(*component);
    const Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) Reserve(map, transform.GetChild(i).sceneObject());
}

SceneObject& CopyTree(Lifecycle& lifecycle, const SceneObject& original, Transform* parent, const CloneMap& map,
                      const Component* wanted) {
    SceneObject& object = lifecycle.NewCopy(original, parent);
    const auto& components = original.allComponents();
    for (std::size_t i = 1; i < components.size(); ++i) {  // [0] is the transform, copied with the object
        const Component& component = *components[i];
        // Destroyed components are left out, except the one the caller asked for.
        if (component.IsAlive() || &component == wanted) lifecycle.AttachCopy(object, component, map);
    }
    const Transform& transform = original.transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        const SceneObject& child = transform.GetChild(i).sceneObject();
        // A destroyed child is skipped with its whole subtree, even if the wanted component sits
        // in it.
        if (child.IsAlive()) CopyTree(lifecycle, child, &object.transform(), map, wanted);
    }
    return object;
}

}  // namespace

Cloner::Copy Cloner::Clone(const SceneObject& original, Transform* parent, const Component* wanted) {
    CloneMap map;
    Reserve(map, original);
    SceneObject& root = CopyTree(lifecycle, original, nullptr, map, wanted);
    lifecycle.Adopt(root, parent);
    // The counterpart is looked up while the map still lives, because its destructor drops the
    // reservations.
    return {root, wanted ? dynamic_cast<Component*>(map.CopyOf(*wanted)) : nullptr};
}

}  // namespace engine
