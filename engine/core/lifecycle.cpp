/*
 * Carries scene objects and their components from creation through activation to destruction, and
 * calls their hooks. New components wait in pendingStarts and, by slot, in the per-frame hook
 * lists; the flags in callable decide whether a listed one is called. Activation gives Awake and
 * OnEnable, RunStarts gives Start, and from then on the frame passes reach the component.
 * Destroying marks things dead and runs their last hooks at once, but memory stays until Reclaim,
 * so raw pointers held by a running pass stay valid. Hooks may re-enter most of these methods, so
 * flags are set before the hook they guard.
 */
#include "engine/core/lifecycle.h"

#include "engine/core/clone_map.h"
#include "engine/core/log.h"
#include "engine/core/object_registry.h"
#include "engine/core/routine_runner.h"
#include "engine/core/scene_object.h"
#include "engine/core/trace.h"

#include <algorithm>

namespace engine {

namespace {

// A transform and up to three components: a shape and its collider, a widget's rect, image and button.
constexpr std::size_t TypicalComponents = 4;

}  // namespace

Lifecycle::Lifecycle(World& world, ObjectRegistry& registry, RoutineRunner& routines)
    : world(world), registry(registry), routines(routines) {}

// ---- creation -------------------------------------------------------------------------------

void Lifecycle::Link(Transform& child, Transform& parent) {
    // The child must have no parent yet: nothing here takes it out of another transform's children
    // list.
    child.parentTransform = &parent;
    ++child.changes;
    parent.children.push_back(&child);
}

// The transform goes straight into the list as component 0, not through Attach, so it gets no slot
// and no hooks. Loops over components elsewhere start at 1 for that reason.
SceneObject& Lifecycle::NewObject(std::string name, Transform* parent, bool dormant) {
    SceneObject& object = registry.Add(std::make_unique<SceneObject>(world, std::move(name)));
    auto transform = std::make_unique<Transform>();
    transform->owner = &object;
    object.ownTransform = transform.get();
    // Room for the transform and the few components most objects get, so adding them does not regrow the list.
    object.components.reserve(TypicalComponents);
    object.components.push_back(std::move(transform));
    // A dead parent counts as none, so the object becomes a root instead of hanging under
    // something about to be freed.
    if (parent && !parent->IsAlive()) parent = nullptr;
    // The template flag and the link must both be in place before Register, whose ShouldBeActive
    // reads them.
    object.templateTree = dormant || (parent && parent->sceneObject().isTemplate());
    if (parent) Link(*object.ownTransform, *parent);
    Register(object);
    return object;
}

// Unlike NewObject, this does not look at whether the parent is a template; for a copied tree,
// Adopt settles that afterwards.
SceneObject& Lifecycle::NewCopy(const SceneObject& original, Transform* parent) {
    SceneObject& object = registry.Add(std::make_unique<SceneObject>(world, original, SceneObject::CloneKey{}));
    auto transform = std::make_unique<Transform>(original.transform());
    transform->owner = &object;
    object.ownTransform = transform.get();
    object.components.reserve(original.components.size());
    object.components.push_back(std::move(transform));
    object.ownTransform->children.reserve(original.ownTransform->children.size());
    if (parent) Link(*object.ownTransform, *parent);
    Register(object);
    return object;
}

void Lifecycle::AttachCopy(SceneObject& object, const Component& original, const CloneMap& map) {
    if (!original.cloneFunction) {
        Log::Error(original.name() + ": a component that cannot be copied was left out of the clone");
        return;
    }
    // The clone function goes along with the copy, so the copy can itself be cloned later.
    Attach(object, original.cloneFunction(original, map), original.cloneFunction);
}

void Lifecycle::Adopt(SceneObject& copy, Transform* parent) {
    if (!parent || !parent->IsAlive()) return;
    Link(*copy.ownTransform, *parent);
    RefreshFlags(copy);
}

// Works from the top down, because ShouldBeActive reads the parent's flag. The template mark is
// only ever switched on here, so a template's copy under a live parent keeps whatever mark it
// already had.
void Lifecycle::RefreshFlags(SceneObject& object) {
    const Transform* parent = object.ownTransform->parent();
    if (parent && parent->sceneObject().templateTree) object.templateTree = true;
    object.hierarchyActive = ShouldBeActive(object);
    RefreshCallable(object);
    for (Transform* child : object.ownTransform->children) RefreshFlags(child->sceneObject());
}

void Lifecycle::KeepOnLoad(SceneObject& object) { object.survivesLoad = true; }

void Lifecycle::Register(SceneObject& object) {
    object.MarkAlive();
    object.ownTransform->MarkAlive();
    object.hierarchyActive = ShouldBeActive(object);
    if (batchDepth > 0) {
        object.inBatch = true;
        batchObjects.push_back(&object);
    }
}

// The component is owned and in the list before ComponentAttached, since that may run Awake, which
// can already look at its object.
void Lifecycle::Attach(SceneObject& object, std::unique_ptr<Component> component, Component::CloneFunction copy) {
    Component& attached = *component;
    attached.owner = &object;
    attached.cloneFunction = copy;
    object.components.push_back(std::move(component));
    ComponentAttached(attached);
}

void Lifecycle::ComponentAttached(Component& component) {
    SceneObject& object = *component.owner;
    if (!object.IsAlive()) return;  // added to a destroyed object: born dead, never called
    component.MarkAlive();
    if (component.classUnusedHooks) component.unusedHooks |= *component.classUnusedHooks;
    // Collects, over the object's components, the contact hooks at least one of them may use. Bits
    // are only added here: removing a component does not clear them.
    object.listenedHooks |= static_cast<std::uint8_t>(~component.unusedHooks & Component::ContactHooks);
    component.serial = ++componentSerial;
    // Components of a template stop here with no slot, list entry or pending start, so no pass
    // visits them.
    if (object.templateTree || &component == object.ownTransform) return;
    // Freed slots are reused first. With slots 0 to 2 taken and none free, the new component gets
    // slot 3 and callable grows to four entries. The flag stays 0 until Start.
    if (freeSlots.empty()) {
        component.hookSlot = static_cast<std::uint32_t>(callable.size());
        callable.push_back(0);
    } else {
        component.hookSlot = freeSlots.back();
        freeSlots.pop_back();
        callable[component.hookSlot] = 0;
    }
    for (std::size_t hook = 0; hook < FrameHooks; ++hook) {
        if (component.UsesHook(static_cast<Component::Hook>(hook))) {
            hookLists[hook].entries.push_back({&component, component.hookSlot});
        }
    }
    // Queued even while inactive or disabled; RunStarts keeps it waiting until it is ready.
    pendingStarts.push_back(&component);
    if (object.hierarchyActive && !object.inBatch) Activate(component);
}

void Lifecycle::EndBatch() {
    if (--batchDepth > 0) return;
    // The hooks below may open batches of their own, which collect into a fresh list meanwhile.
    std::vector<SceneObject*> made;
    made.swap(batchObjects);
    // The marks are cleared on the whole batch before the first hook, because Attach and
    // UpdateHierarchy hold back hooks for objects still marked.
    for (SceneObject* object : made) object->inBatch = false;
    for (SceneObject* object : made) {
        if (!object->IsAlive() || !object->hierarchyActive) continue;
        // Goes by index and rereads the size, since an Awake may add components to this object.
        // Those were activated when attached, and a second Activate repeats nothing.
        for (std::size_t i = 1; i < object->components.size(); ++i) Activate(*object->components[i]);
    }
    // The list keeps its room for the next batch: a scene load fills it with every object of the scene again.
    made.clear();
    // If the hooks left objects in a batch still open, the new list holds them and must stay.
    if (batchObjects.empty()) batchObjects.swap(made);
}

// ---- activation -----------------------------------------------------------------------------

void Lifecycle::ComponentEnabledChanged(Component& component) {
    RefreshCallable(component);
    if (!component.IsAlive() || !component.owner->activeInHierarchy()) return;
    if (component.isEnabled) {
        Activate(component);
    } else {
        Deactivate(component);
    }
}

// May be called repeatedly: Awake runs once in a component's life, OnEnable once per enabled
// spell. A disabled component on an active object still gets its Awake.
void Lifecycle::Activate(Component& component) {
    if (!component.IsAlive() || component.owner->templateTree) return;
    if (!component.awoken) {
        component.awoken = true;
        component.Awake();
    }
    // Everything is tested again because Awake may have destroyed or disabled the component or
    // deactivated its object.
    if (component.IsAlive() && component.isEnabled && !component.enableNotified && component.owner->hierarchyActive) {
        component.enableNotified = true;
        component.OnEnable();
    }
    if (!component.started && component.isEnabled && component.owner->hierarchyActive) startsDue = true;
}

void Lifecycle::Deactivate(Component& component) {
    // Pairs each OnDisable with an earlier OnEnable; a component that was not told it was enabled
    // hears nothing.
    if (!component.enableNotified) return;
    component.enableNotified = false;
    component.OnDisable();
}

bool Lifecycle::ShouldBeActive(const SceneObject& object) {
    const Transform* parent = object.ownTransform->parent();
    return !object.templateTree && object.selfActive && (!parent || parent->sceneObject().hierarchyActive);
}

void Lifecycle::UpdateHierarchy(SceneObject& object) {
    // Every flag of the subtree is settled before any hook runs, so hooks see the hierarchy as it now is.
    std::vector<SceneObject*> changed;
    SettleActivity(object, changed);
    for (SceneObject* settled : changed) {
        if (settled->inBatch || !settled->IsAlive()) continue;
        // Hooks of earlier objects may have changed this one again: act on its state as it is now.
        if (settled->hierarchyActive) {
            // The object's flag is tested before each component, so a hook that deactivates the
            // object stops the rest from being activated.
            for (std::size_t i = 1; i < settled->components.size() && settled->hierarchyActive; ++i) {
                Activate(*settled->components[i]);
            }
        } else {
            routines.StopAll(*settled);
            for (std::size_t i = 1; i < settled->components.size(); ++i) Deactivate(*settled->components[i]);
        }
    }
}

void Lifecycle::SettleActivity(SceneObject& object, std::vector<SceneObject*>& changed) {
    const bool active = ShouldBeActive(object);
    // An unchanged flag ends the descent, as it gives the children no reason to change. If a
    // parent is switched on while its child is itself off, the child stays inactive and its
    // subtree is not visited.
    if (active == object.hierarchyActive) return;
    object.hierarchyActive = active;
    RefreshCallable(object);
    changed.push_back(&object);
    if (!watched.empty() && watched.contains(object.name())) {
        Trace::Emit("active", {{"name", object.name()}, {"active", active}});
    }
    for (Transform* child : object.ownTransform->children) {
        if (child->IsAlive()) SettleActivity(child->sceneObject(), changed);
    }
}

void Lifecycle::Watch(std::vector<std::string> names) {
    for (auto& name : names) watched.insert(std::move(name));
}

// ---- destruction ----------------------------------------------------------------------------

void Lifecycle::Destroy(Object& object) {
    if (!object.IsAlive()) return;
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        DestroyTree(*sceneObject);
    } else if (auto* transform = dynamic_cast<Transform*>(&object)) {
        // A transform is a component too, so this test has to come before the one for components.
        Log::Error(transform->name() + ": a transform cannot be destroyed on its own; destroy its scene object");
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponent(*component);
    }
}

// The target is held by Ref, so an object that dies before its time is simply passed over in
// EndOfFrame.
void Lifecycle::DestroyLater(Object& object, double due) { delayedDestroys.push_back({Ref<Object>(object), due}); }

void Lifecycle::DestroyTree(SceneObject& root) {
    if (!root.IsAlive()) return;
    root.ownTransform->Detach();
    // In the room of the last tree destroyed (a destroy from a hook below takes a fresh list).
    std::vector<SceneObject*> tree;
    tree.swap(spareTree);
    tree.push_back(&root);
    // The list grows while it is read, which yields parents before children: a root with children
    // A and B, and C under A, gives root, A, B, C.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (Transform* child : tree[i]->ownTransform->children) tree.push_back(&child->sceneObject());
    }
    // The whole tree is dead before any OnDisable or OnDestroy runs, so those hooks see it as
    // gone, and destroying one of its objects again returns at once.
    for (SceneObject* object : tree) {
        object->MarkDead();
        object->ownTransform->MarkDead();
        routines.StopAll(*object);
    }
    for (SceneObject* object : tree) {
        for (std::size_t i = 1; i < object->components.size(); ++i) DestroyComponent(*object->components[i]);
    }
    objectsDied = true;
    tree.clear();
    if (spareTree.capacity() < tree.capacity()) spareTree.swap(tree);
}

void Lifecycle::DestroyComponent(Component& component) {
    if (!component.IsAlive()) return;
    // Marked dead first, so a hook below that destroys the same component again does nothing.
    // Clearing its callable flag also stops calls later in a pass already running.
    component.MarkDead();
    RefreshCallable(component);
    routines.StopAll(component);
    if (component.enableNotified) {
        component.enableNotified = false;
        component.OnDisable();
    }
    if (component.awoken) component.OnDestroy();
    deadComponents.push_back(&component);
}

void Lifecycle::EndOfFrame(double now) {
    if (!delayedDestroys.empty()) {
        // Due targets are gathered before any is destroyed, since their hooks may call
        // DestroyLater and change the list being filtered. At now 2.5, an entry due at 2.5 goes
        // and one due at 2.6 stays.
        std::vector<Ref<Object>> due;
        std::erase_if(delayedDestroys, [&](const DelayedDestroy& entry) {
            if (entry.due > now) return false;
            due.push_back(entry.target);
            return true;
        });
        for (const Ref<Object>& target : due) {
            if (Object* object = target.get()) Destroy(*object);
        }
    }
    Reclaim();
}

void Lifecycle::Reclaim() {
    if (deadComponents.empty() && !objectsDied) return;
    // A dead component's slot is marked so the hook lists drop it without reading the component; the slot is
    // free only once no list names it.
    constexpr std::uint8_t DeadSlot = 2;
    bool hookListed[FrameHooks] = {};
    bool unstarted = false;
    for (const Component* component : deadComponents) {
        if (component->hookSlot == Component::NoSlot) continue;
        callable[component->hookSlot] = DeadSlot;
        for (std::size_t hook = 0; hook < FrameHooks; ++hook) {
            hookListed[hook] = hookListed[hook] || component->UsesHook(static_cast<Component::Hook>(hook));
        }
        unstarted = unstarted || !component->started;
    }
    for (std::size_t hook = 0; hook < FrameHooks; ++hook) {
        if (!hookListed[hook]) continue;
        std::erase_if(hookLists[hook].entries, [this](const HookEntry& entry) { return callable[entry.slot] == DeadSlot; });
    }
    // Reads the components themselves, so it must come before the loop below frees them.
    if (unstarted) std::erase_if(pendingStarts, [](const Component* component) { return !component->IsAlive(); });
    for (Component* component : deadComponents) {
        if (component->hookSlot != Component::NoSlot) {
            callable[component->hookSlot] = 0;
            freeSlots.push_back(component->hookSlot);
        }
        // A dead object's components go with it; a live one's dead component is freed here.
        SceneObject& owner = *component->owner;
        // Reads the owner, so the registry may drop dead objects only after this loop.
        if (!owner.IsAlive()) continue;
        auto& list = owner.components;
        const auto found = std::find_if(list.begin() + 1, list.end(), [component](const auto& c) { return c.get() == component; });
        if (found != list.end()) list.erase(found);
    }
    deadComponents.clear();
    if (objectsDied) registry.RemoveDead();
    objectsDied = false;
}

// ---- hooks ----------------------------------------------------------------------------------

void Lifecycle::RefreshCallable(const Component& component) {
    if (component.hookSlot == Component::NoSlot) return;
    callable[component.hookSlot] =
        component.started && component.isEnabled && component.owner->hierarchyActive && component.IsAlive();
}

void Lifecycle::RefreshCallable(const SceneObject& object) {
    for (std::size_t i = 1; i < object.components.size(); ++i) RefreshCallable(*object.components[i]);
}

void Lifecycle::RunHook(Component::Hook which, void (Component::*hook)()) {
    HookList& list = hookLists[static_cast<std::size_t>(which)];
    // Components added meanwhile get their first call next frame, after their Start.
    for (std::size_t i = 0, n = list.entries.size(); i < n; ++i) {
        // Copied, because the hook may add components and regrow the list. The flag is read just
        // before the call, so a component disabled or destroyed earlier in this pass is skipped.
        const HookEntry entry = list.entries[i];
        if (callable[entry.slot]) (entry.component->*hook)();
    }
    if (list.unusedSeen) {
        list.unusedSeen = false;
        std::erase_if(list.entries, [which](const HookEntry& entry) { return !entry.component->UsesHook(which); });
    }
}

void Lifecycle::RunStarts() {
    // Only an activation can make a component ready to start: without one since the last pass, none is.
    if (!startsDue) return;
    // Cleared before the pass, so an activation made by a Start below asks for another pass.
    startsDue = false;
    std::size_t kept = 0;
    // The size is reread, so a component created and activated by a Start here gets its own Start
    // in this same pass.
    for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
        Component* component = pendingStarts[i];
        if (!component->IsAlive() || component->started) continue;
        if (component->awoken && component->isEnabled && component->owner->hierarchyActive) {
            // Set before Start, which makes the component callable at once: in the frame order its
            // first Update follows in the same frame, while fixed steps have already run.
            component->started = true;
            RefreshCallable(*component);
            component->Start();
        } else {
            // Moves waiting components to the front in order. With A ready, B inactive and C
            // ready, B lands at index 0 and the list shrinks to one; kept cannot pass i, so no
            // unread entry is overwritten.
            pendingStarts[kept++] = component;
        }
    }
    pendingStarts.resize(kept);
}

}  // namespace engine
