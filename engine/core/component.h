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
        : Object(other), cloneFunction(other.cloneFunction), operations(other.operations), isEnabled(other.isEnabled) {}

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
    // Every frame.
    virtual void Update() {}
    // Every frame, after all updates, routines, tweens and animators.
    virtual void LateUpdate() {}
    // Every fixed physics step, before the step.
    virtual void FixedUpdate() {}
    // Once, when destroyed (also by a scene load); references to it read empty right after.
    virtual void OnDestroy() {}

    // After a physics step, to every component on both scene objects: solid contacts (at least one body in
    // the pair dynamic) begin, last (every step) and end; trigger volumes are entered and left.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // The UI's pointer pressed and released on this component's widget (before the frame's updates).
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}

public:
    // Copies a component of a cloned tree; its references follow `map` (see CloneMap).
    using CloneFunction = std::unique_ptr<Component> (*)(const Component& original, const CloneMap& map);

private:
    friend class Lifecycle;
    friend class PhysicsWorld;
    friend class PointerDispatcher;
    struct Operation {
        std::string name;
        std::function<void(Component&, float)> call;
    };

    SceneObject* owner = nullptr;
    CloneFunction cloneFunction = nullptr;
    std::vector<Operation> operations;
    std::uint64_t serial = 0;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enableNotified = false;  // OnEnable called without a matching OnDisable
};

}  // namespace engine
