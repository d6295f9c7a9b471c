// The game's own singletons: each publishes itself in its class-wide Instance at creation, and a later one (the
// copy a scene reload brings along, or a second in one scene) removes itself.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

// What a duplicate removes: its whole scene object, or only its own component.
enum class DuplicateRemoval { SceneObject, Component };

// Derive as `class GamePlayManager : public SceneSingleton<GamePlayManager, DuplicateRemoval::SceneObject>`.
// Instance is set at creation and never cleared; a destroyed instance (a reloaded scene) reads as absent. A class
// with more to do at creation overrides Awake and starts with `if (!Publish()) return;`.
template <class T, DuplicateRemoval removal>
class SceneSingleton : public engine::Component {
public:
    static inline engine::Ref<T> Instance;

protected:
    void Awake() override { Publish(); }

    // Makes this component the instance, or removes it when another instance is alive; whether it is the instance.
    bool Publish() {
        if (Instance) {
            if constexpr (removal == DuplicateRemoval::SceneObject) {
                world().Destroy(sceneObject());
            } else {
                world().Destroy(*this);
            }
            return false;
        }
        Instance = engine::Ref<T>(static_cast<T*>(this));
        return true;
    }
};
