// The running game: owns the scene objects, runs the frame order, loads scenes and offers the look-ups.
#pragma once

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine_runner.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/device_settings.h"
#include "engine/platform/touch_state.h"

#include <glm/vec2.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class AnimatorRunner;
class Camera;
class PhysicsWorld;
class PointerDispatcher;
class RenderList;
class TweenRunner;

class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Creation. Objects made inside a batch get their Awake when the outermost batch ends.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // A dormant tree kept only to be cloned (an engine's prefab).
    SceneObject& CreateTemplate(std::string name, Transform* parent = nullptr);
    // Copies the whole tree with all components; references inside it point at the copies.
    SceneObject& Clone(const SceneObject& original, Transform* parent = nullptr);
    SceneObject& Clone(const SceneObject& original, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);
    // Clones the component's scene object (with its subtree) and gives the copy's counterpart.
    template <class T>
    T& Clone(const T& component, Transform* parent = nullptr) {
        static_assert(std::is_copy_constructible_v<T>, "only copyable components can be cloned");
        return static_cast<T&>(CloneFor(component, parent));
    }

    class Batch {
    public:
        explicit Batch(World& world) : world(world) { ++world.batchDepth; }
        ~Batch() { world.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        World& world;
    };

    // Marks the object dead at once (a scene object with its whole subtree); memory goes at the end of the frame.
    void Destroy(Object& object);
    void Destroy(Object& object, float delaySeconds);
    void DontDestroyOnLoad(SceneObject& object);

    // Look-ups, in creation order, among active objects of the loaded scene (templates never).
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
    // The first enabled camera tagged "MainCamera", or null.
    Camera* mainCamera();

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Requests a load; it happens at the end of the frame. False (and a log line) for an unknown name.
    bool LoadScene(std::string_view name);
    // Loads at once (start-up and tests); called during a frame it waits for the frame's end like LoadScene.
    bool LoadSceneNow(std::string_view name);
    const std::string& activeSceneName() const { return sceneName; }
    int sceneLoadCount() const { return loadCount; }

    // One frame of `unscaledDelta` seconds in the frame order of the engine.
    void Frame(float unscaledDelta);
    void SetRenderer(std::function<void()> render) { renderer = std::move(render); }

    // Objects whose active state the trace follows (and the text, for labels).
    void Watch(std::vector<std::string> names);
    bool IsWatched(std::string_view name) const { return watched.contains(name); }

    Time& time() { return clock; }
    const Time& time() const { return clock; }
    Random& random() { return rng; }
    RoutineRunner& routines() { return routineRunner; }
    TweenRunner& tweens() { return *tweenRunner; }
    PhysicsWorld& physics() { return *physicsWorld; }
    AnimatorRunner& animators() { return *animatorRunner; }
    PointerDispatcher& pointer() { return *pointerDispatcher; }
    RenderList& renderList() { return *renderers; }
    TouchState& touches() { return touchState; }
    DeviceSettings& device() { return deviceSettings; }
    glm::vec2 screenSize() const { return screen; }
    void SetScreenSize(glm::vec2 size) { screen = size; }
    std::size_t objectCount() const { return objects.size(); }

private:
    friend class SceneObject;
    friend class Component;

    SceneObject& NewObject(std::string name, Transform* parent, bool dormant);
    void Register(SceneObject& object);
    void ComponentAttached(Component& component);
    void EndBatch();
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    static bool ShouldBeActive(const SceneObject& object);
    void UpdateHierarchy(SceneObject& object);
    void SettleActivity(SceneObject& object, std::vector<SceneObject*>& changed);
    void DestroyTree(SceneObject& root);
    void DestroyComponent(Component& component);
    void CloneTree(const SceneObject& original, Transform* parent, std::vector<SceneObject*>& made);
    // Template and active flags of a freshly cloned subtree after it was attached (no hooks: it is in a batch).
    void RefreshFlags(SceneObject& object);
    Component& CloneFor(const Component& component, Transform* parent);

    void FixedStep();
    void RunStarts();
    void RunHook(void (Component::*hook)());
    void EndOfFrame();
    void Reclaim();
    void CarryOutLoad(const std::string& name);

    Time clock;
    double preciseTime = 0;  // the game clock kept in double so long runs stay exact
    float physicsAccumulator = 0;
    std::int64_t physicsSteps = 0;
    Random rng;
    RoutineRunner routineRunner;
    std::unique_ptr<TweenRunner> tweenRunner;
    // The services outlive the scene objects (declared before them), so components can leave them when destroyed.
    std::unique_ptr<PhysicsWorld> physicsWorld;
    std::unique_ptr<AnimatorRunner> animatorRunner;
    std::unique_ptr<PointerDispatcher> pointerDispatcher;
    std::unique_ptr<RenderList> renderers;
    TouchState touchState;
    DeviceSettings deviceSettings;
    glm::vec2 screen{1080, 1920};

    std::vector<std::unique_ptr<SceneObject>> objects;  // creation order
    std::vector<Component*> behaviours;                 // creation order, live scene only
    std::vector<Component*> pendingStarts;
    std::vector<SceneObject*> batchObjects;
    int batchDepth = 0;
    std::uint64_t componentSerial = 0;
    const Component* cloneWanted = nullptr;  // CloneFor: the original whose copy to hand back
    Component* cloneFound = nullptr;
    bool reclaimNeeded = false;
    bool inFrame = false;

    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys;

    std::map<std::string, SceneBuilder, std::less<>> sceneBuilders;
    std::string sceneName;
    std::string pendingLoad;
    int loadCount = 0;
    Ref<Camera> cachedCamera;
    std::set<std::string, std::less<>> watched;
    std::function<void()> renderer;
};

inline Transform& Component::transform() const { return owner->transform(); }
inline World& Component::world() const { return owner->world(); }
inline const std::string& Component::name() const { return owner->name(); }

}  // namespace engine
