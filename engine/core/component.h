// Behaviour attached to a scene object, with the lifecycle hooks the world calls in its frame order.
#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <memory>
#include <string>

namespace engine {

class SceneObject;
class Transform;
class World;
struct Time;
class Random;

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

protected:
    Component() = default;
    // Copies configuration only; the copy gets its own identity and lifecycle.
    Component(const Component& other) : Object(other), cloneFunction(other.cloneFunction), isEnabled(other.isEnabled) {}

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

private:
    friend class World;
    friend class SceneObject;
    using CloneFunction = std::unique_ptr<Component> (*)(const Component&);

    SceneObject* owner = nullptr;
    CloneFunction cloneFunction = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enableNotified = false;  // OnEnable called without a matching OnDisable
};

}  // namespace engine
