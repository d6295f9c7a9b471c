// Behaviour attached to a scene object, with the lifecycle hooks the world calls in its frame order.
#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CloneMap;
class SceneObject;
class Transform;
class World;
struct Time;
class Random;
class Collider;
struct Collision;
struct PointerEventData;

// The hooks a component class leaves empty, learnt from the first of its components to be called: a fact of
// the class's code, kept once per class, so a component of an inactive page or a disabled body (never called)
// stays out of the loops its class is already known not to need.
template <class T>
struct UnusedHooksOf {
    static inline std::uint8_t bits = 0;
};

class Component : public Object {
public:
    SceneObject& sceneObject() const { return *owner; }
    Transform& transform() const;
    World& world() const;
    const Time& time() const;
    Random& random() const;
    const std::string& name() const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Runs the routine up to its first wait now; it lives until it ends, this component dies,
    // or this component's scene object is deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Animation events and scene bindings call a component's operations by name, with the event's number
    // (operations without a parameter ignore it). False when this component has no operation of that name.
    bool CallOperation(std::string_view operation, float argument = 0);

    // Grows with every component the world attaches (clones are newer than their originals): registries
    // that must keep creation order sort by it.
    std::uint64_t creationOrder() const { return serial; }

protected:
    Component() = default;
    // Copies configuration only; the copy gets its own identity and lifecycle.
    Component(const Component& other)
        : Object(other),
          cloneFunction(other.cloneFunction),
          operations(other.operations),
          unusedHooks(other.unusedHooks),
          classUnusedHooks(other.classUnusedHooks),
          isEnabled(other.isEnabled) {}

    // Makes a public operation callable by name (usually from the constructor, so clones have it too).
    template <class C>
    void RegisterOperation(std::string operation, void (C::*method)()) {
        operations.push_back({std::move(operation), [method](Component& self, float) { (static_cast<C&>(self).*method)(); }});
    }
    template <class C>
    void RegisterOperation(std::string operation, void (C::*method)(float)) {
        operations.push_back(
            {std::move(operation), [method](Component& self, float value) { (static_cast<C&>(self).*method)(value); }});
    }

    // At creation: once, when the object is first active (after the whole batch it came in exists).
    virtual void Awake() {}
    // Each time the component becomes enabled on an active object, and after Awake.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once, before the component's first per-frame hook.
    virtual void Start() {}
    // Every frame. (The empty bodies of these hooks and of the contact ones below note that the class does not
    // use the hook, so the loops stop calling it.)
    virtual void Update() { NoteUnused(Hook::Update); }
    // Every frame, after all updates, routines, tweens and animators.
    virtual void LateUpdate() { NoteUnused(Hook::LateUpdate); }
    // Every fixed physics step, before the step.
    virtual void FixedUpdate() { NoteUnused(Hook::FixedUpdate); }
    // Once, when destroyed (also by a scene load); references to it read empty right after.
    virtual void OnDestroy() {}

    // After a physics step, to every component on both scene objects: solid contacts (at least one body in
    // the pair dynamic) begin, last (every step) and end; trigger volumes are entered and left.
    virtual void OnCollisionEnter(const Collision&) { NoteUnused(Hook::CollisionEnter); }
    virtual void OnCollisionStay(const Collision&) { NoteUnused(Hook::CollisionStay); }
    virtual void OnCollisionExit(const Collision&) { NoteUnused(Hook::CollisionExit); }
    virtual void OnTriggerEnter(Collider&) { NoteUnused(Hook::TriggerEnter); }
    virtual void OnTriggerExit(Collider&) { NoteUnused(Hook::TriggerExit); }

    // The UI's pointer pressed and released on this component's widget (before the frame's updates).
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}

public:
    // The hooks the loops call on many components; a class that leaves one empty is dropped from its loop.
    enum class Hook : std::uint8_t { FixedUpdate, Update, LateUpdate, CollisionEnter, CollisionStay, CollisionExit,
                                     TriggerEnter, TriggerExit };
    static constexpr std::uint8_t HookBit(Hook hook) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook)); }
    static constexpr std::uint8_t ContactHooks = 0xf8;  // CollisionEnter .. TriggerExit
    // False once the class is known to leave the hook empty (it is, until then): learnt by any component of the
    // class, so one that has never been called (on a hidden page, say) leaves the loops with the rest.
    bool UsesHook(Hook hook) const {
        const std::uint8_t unused = classUnusedHooks ? unusedHooks | *classUnusedHooks : unusedHooks;
        return (unused & HookBit(hook)) == 0;
    }

    // Copies a component of a cloned tree; its references follow `map` (see CloneMap).
    using CloneFunction = std::unique_ptr<Component> (*)(const Component& original, const CloneMap& map);

private:
    friend class Lifecycle;
    friend class PhysicsWorld;
    friend class PointerDispatcher;
    friend class SceneObject;
    struct Operation {
        std::string name;
        std::function<void(Component&, float)> call;
    };

    void NoteUnused(Hook hook);

    SceneObject* owner = nullptr;
    CloneFunction cloneFunction = nullptr;
    std::vector<Operation> operations;
    std::uint64_t serial = 0;
    static constexpr std::uint32_t NoSlot = 0xffffffffu;
    std::uint32_t hookSlot = NoSlot;  // where the lifecycle keeps whether its per-frame hooks may be called now
    std::uint8_t unusedHooks = 0;     // HookBit of each hook the class leaves empty (learnt at its first call)
    // What any component of its class has learnt so far (see UnusedHooksOf), or null.
    std::uint8_t* classUnusedHooks = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enableNotified = false;  // OnEnable called without a matching OnDisable
};

}  // namespace engine
