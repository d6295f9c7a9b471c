// The running game: owns the scene objects, the units that create, clone, destroy and load them, the frame
// loop and the services, and offers the look-ups.
#pragma once

#include "engine/core/cloner.h"
#include "engine/core/device_settings.h"
#include "engine/core/frame_loop.h"
#include "engine/core/lifecycle.h"
#include "engine/core/object_registry.h"
#include "engine/core/random.h"
#include "engine/core/routine_runner.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/touch_state.h"
#include "engine/core/world_service.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Camera;

class World {
public:
    using SceneBuilder = SceneLoader::Builder;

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
        Batch batch(*this);
        const Cloner::Copy copy = cloner.Clone(component.sceneObject(), parent, &component);
        // Found whenever T can be copied; the root's transform otherwise (T is a Transform then).
        return static_cast<T&>(copy.counterpart ? *copy.counterpart : copy.root.transform());
    }

    class Batch {
    public:
        explicit Batch(World& world) : world(world) { world.lifecycle().BeginBatch(); }
        ~Batch() { world.lifecycle().EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        World& world;
    };

    // Marks the object dead at once (a scene object with its whole subtree); memory goes at the end of the frame.
    void Destroy(Object& object) { life.Destroy(object); }
    void Destroy(Object& object, float delaySeconds);
    void DontDestroyOnLoad(SceneObject& object);

    // Look-ups, in creation order, among active objects of the loaded scene (templates never).
    template <class T>
    T* FindObjectOfType() const {
        return registry.FindObjectOfType<T>();
    }
    SceneObject* FindWithTag(std::string_view tag) const { return registry.FindWithTag(tag); }
    SceneObject* Find(std::string_view name) const { return registry.Find(name); }
    // The first enabled camera tagged "MainCamera", or null.
    Camera* mainCamera() { return registry.mainCamera(); }

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder builder) { loader.Register(std::move(name), std::move(builder)); }
    bool HasScene(std::string_view name) const { return loader.Has(name); }
    // Requests a load; it happens at the end of the frame. False (and a log line) for an unknown name.
    bool LoadScene(std::string_view name) { return loader.Request(name); }
    // Loads at once (start-up and tests); called during a frame it waits for the frame's end like LoadScene.
    bool LoadSceneNow(std::string_view name);
    const std::string& activeSceneName() const { return loader.activeName(); }
    int sceneLoadCount() const { return loader.loadCount(); }

    // One frame of `unscaledDelta` seconds in the frame order of the engine.
    void Frame(float unscaledDelta) { loop.Frame(unscaledDelta); }
    void SetRenderer(std::function<void()> render) { loop.SetRenderer(std::move(render)); }

    // Objects whose active state the trace follows (and the text, for labels).
    void Watch(std::vector<std::string> names) { life.Watch(std::move(names)); }
    bool IsWatched(std::string_view name) const { return life.IsWatched(name); }

    // A service of the engine (physics, UI pointer, tweens, ...), made on first use.
    template <class T>
    T& service() {
        return serviceSlots.Get<T>();
    }

    Time& time() { return loop.time(); }
    const Time& time() const { return loop.time(); }
    const FrameLoop& frames() const { return loop; }
    Random& random() { return rng; }
    RoutineRunner& routines() { return routineRunner; }
    TouchState& touches() { return touchState; }
    DeviceSettings& device() { return deviceSettings; }
    glm::vec2 screenSize() const { return screen; }
    void SetScreenSize(glm::vec2 size) { screen = size; }
    std::size_t objectCount() const { return registry.all().size(); }

    // The units behind the world, for the engine's own objects and components.
    Lifecycle& lifecycle() { return life; }
    ObjectRegistry& objects() { return registry; }
    SceneLoader& scenes() { return loader; }
    Services& services() { return serviceSlots; }

private:
    Random rng;
    RoutineRunner routineRunner;
    // The services outlive the scene objects (declared before them), so components can leave them when destroyed.
    Services serviceSlots;
    TouchState touchState;
    DeviceSettings deviceSettings;
    glm::vec2 screen{1080, 1920};
    ObjectRegistry registry;
    Lifecycle life{*this, registry, routineRunner};
    Cloner cloner{life};
    SceneLoader loader;
    FrameLoop loop{*this};
};

}  // namespace engine
