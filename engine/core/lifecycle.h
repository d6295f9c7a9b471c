// Creation, activation and destruction of scene objects and components, and the hooks they get in the frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CloneMap;
class Component;
class ObjectRegistry;
class RoutineRunner;
class SceneObject;
class Transform;
class World;

class Lifecycle {
public:
    Lifecycle(World& world, ObjectRegistry& registry, RoutineRunner& routines);
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // A new object with its transform; a dormant one (or one under a template) is a template.
    SceneObject& NewObject(std::string name, Transform* parent, bool dormant);
    // The copy of `original` with its transform (made inside a clone, so it takes the identity the map reserved).
    SceneObject& NewCopy(const SceneObject& original, Transform* parent);
    // Adds the copy of `original` to `object`; a log line instead when that kind of component cannot be copied.
    void AttachCopy(SceneObject& object, const Component& original, const CloneMap& map);
    // Puts a freshly copied tree under `parent` and settles its template and active flags (no hooks: in a batch).
    void Adopt(SceneObject& copy, Transform* parent);

    // Objects made inside a batch get their Awake when the outermost batch ends.
    void BeginBatch() { ++batchDepth; }
    void EndBatch();

    void KeepOnLoad(SceneObject& object);
    // Gives the component to its object; its Awake runs now when the object is active (or when the batch ends).
    void Attach(SceneObject& object, std::unique_ptr<Component> component, Component::CloneFunction copy);
    void ComponentEnabledChanged(Component& component);
    // Settles the active-in-hierarchy flags of the subtree, then calls the hooks of what changed.
    void UpdateHierarchy(SceneObject& object);

    void Destroy(Object& object);
    void DestroyLater(Object& object, double due);
    void DestroyTree(SceneObject& root);
    // Destroys what was due at `now`, then frees what is dead.
    void EndOfFrame(double now);
    void Reclaim();

    // Start for components that have not had it; then one per-frame hook on every live, enabled one.
    void RunStarts();
    void RunFixedUpdates() { RunHook(Component::Hook::FixedUpdate, &Component::FixedUpdate); }
    void RunUpdates() { RunHook(Component::Hook::Update, &Component::Update); }
    void RunLateUpdates() { RunHook(Component::Hook::LateUpdate, &Component::LateUpdate); }
    // A component's class turned out to leave that per-frame hook empty: its list drops it after the pass.
    void HookUnused(Component::Hook hook) { hookLists[static_cast<std::size_t>(hook)].unusedSeen = true; }
    // How many components a per-frame hook's pass visits.
    std::size_t listedFor(Component::Hook hook) const { return hookLists[static_cast<std::size_t>(hook)].entries.size(); }

    // Objects whose active state the trace follows.
    void Watch(std::vector<std::string> names);
    bool IsWatched(std::string_view name) const { return watched.contains(name); }

private:
    void RunHook(Component::Hook which, void (Component::*hook)());
    // Whether the component's per-frame hooks may be called now: started, enabled, active, alive.
    void RefreshCallable(const Component& component);
    void RefreshCallable(const SceneObject& object);
    static void Link(Transform& child, Transform& parent);
    void Register(SceneObject& object);
    void ComponentAttached(Component& component);
    void Activate(Component& component);
    void Deactivate(Component& component);
    static bool ShouldBeActive(const SceneObject& object);
    void SettleActivity(SceneObject& object, std::vector<SceneObject*>& changed);
    void RefreshFlags(SceneObject& object);
    void DestroyComponent(Component& component);

    World& world;
    ObjectRegistry& registry;
    RoutineRunner& routines;
    // One list per per-frame hook, in creation order, of the live scene's components whose class may use it; the
    // loop reads whether each may be called now from `callable`, by slot, without touching the component.
    struct HookEntry {
        Component* component;
        std::uint32_t slot;
    };
    struct HookList {
        std::vector<HookEntry> entries;
        bool unusedSeen = false;
    };
    static constexpr std::size_t FrameHooks = 3;
    HookList hookLists[FrameHooks];
    std::vector<std::uint8_t> callable;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> slotsToFree;
    std::vector<Component*> pendingStarts;
    bool startsDue = false;  // a component may have become ready to start since the last pass
    std::vector<SceneObject*> batchObjects;
    std::vector<SceneObject*> spareTree;  // always empty: room for DestroyTree
    int batchDepth = 0;
    std::uint64_t componentSerial = 0;
    // What died since the last reclaim (a coin's arrival, a crate's trigger): the components, those of the dead
    // objects too, and whether any object did. Reclaiming visits these, not the whole scene.
    std::vector<Component*> deadComponents;
    bool objectsDied = false;

    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys;
    std::set<std::string, std::less<>> watched;
};

}  // namespace engine
