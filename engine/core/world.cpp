#include "engine/core/world.h"

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/anim/animator_runner.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_list.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/pointer_dispatcher.h"

#include <algorithm>

namespace engine {

World::World(std::uint64_t seed)
    : rng(seed),
      tweenRunner(std::make_unique<TweenRunner>()),
      physicsWorld(std::make_unique<PhysicsWorld>()),
      animatorRunner(std::make_unique<AnimatorRunner>()),
      pointerDispatcher(std::make_unique<PointerDispatcher>()),
      renderers(std::make_unique<RenderList>()) {}

World::~World() {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects) {
        if (object->IsAlive() && !object->transform().parent()) roots.push_back(object.get());
    }
    for (SceneObject* root : roots) DestroyTree(*root);
    tweenRunner->Clear();
}

// ---- creation -------------------------------------------------------------------------------

SceneObject& World::NewObject(std::string name, Transform* parent, bool dormant) {
    objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects.back();
    auto transform = std::make_unique<Transform>();
    transform->owner = &object;
    object.ownTransform = transform.get();
    object.components.push_back(std::move(transform));
    if (parent && !parent->IsAlive()) parent = nullptr;
    object.templateTree = dormant || (parent && parent->sceneObject().isTemplate());
    if (parent) {
        object.ownTransform->parentTransform = parent;
        parent->children.push_back(object.ownTransform);
    }
    Register(object);
    return object;
}

void World::Register(SceneObject& object) {
    object.MarkAlive();
    object.ownTransform->MarkAlive();
    object.hierarchyActive = ShouldBeActive(object);
    if (batchDepth > 0) {
        object.inBatch = true;
        batchObjects.push_back(&object);
    }
}

SceneObject& World::CreateObject(std::string name, Transform* parent) { return NewObject(std::move(name), parent, false); }

SceneObject& World::CreateTemplate(std::string name, Transform* parent) { return NewObject(std::move(name), parent, true); }

void World::ComponentAttached(Component& component) {
    SceneObject& object = *component.owner;
    if (!object.IsAlive()) return;  // added to a destroyed object: born dead, never called
    component.MarkAlive();
    component.serial = ++componentSerial;
    if (object.templateTree || &component == object.ownTransform) return;
    behaviours.push_back(&component);
    pendingStarts.push_back(&component);
    if (object.hierarchyActive && !object.inBatch) ActivateComponent(component);
}

void World::EndBatch() {
    if (--batchDepth > 0) return;
    std::vector<SceneObject*> made;
    made.swap(batchObjects);
    for (SceneObject* object : made) object->inBatch = false;
    for (SceneObject* object : made) {
        if (!object->IsAlive() || !object->hierarchyActive) continue;
        for (std::size_t i = 1; i < object->components.size(); ++i) ActivateComponent(*object->components[i]);
    }
}

void World::ActivateComponent(Component& component) {
    if (!component.IsAlive() || component.owner->templateTree) return;
    if (!component.awoken) {
        component.awoken = true;
        component.Awake();
    }
    if (component.IsAlive() && component.isEnabled && !component.enableNotified && component.owner->hierarchyActive) {
        component.enableNotified = true;
        component.OnEnable();
    }
}

void World::DeactivateComponent(Component& component) {
    if (!component.enableNotified) return;
    component.enableNotified = false;
    component.OnDisable();
}

bool World::ShouldBeActive(const SceneObject& object) {
    const Transform* parent = object.ownTransform->parent();
    return !object.templateTree && object.selfActive && (!parent || parent->sceneObject().hierarchyActive);
}

void World::UpdateHierarchy(SceneObject& object) {
    // Every flag of the subtree is settled before any hook runs, so hooks see the hierarchy as it now is.
    std::vector<SceneObject*> changed;
    SettleActivity(object, changed);
    for (SceneObject* settled : changed) {
        if (settled->inBatch || !settled->IsAlive()) continue;
        // Hooks of earlier objects may have changed this one again: act on its state as it is now.
        if (settled->hierarchyActive) {
            for (std::size_t i = 1; i < settled->components.size() && settled->hierarchyActive; ++i) {
                ActivateComponent(*settled->components[i]);
            }
        } else {
            routineRunner.StopAll(*settled);
            for (std::size_t i = 1; i < settled->components.size(); ++i) DeactivateComponent(*settled->components[i]);
        }
    }
}

void World::SettleActivity(SceneObject& object, std::vector<SceneObject*>& changed) {
    const bool active = ShouldBeActive(object);
    if (active == object.hierarchyActive) return;
    object.hierarchyActive = active;
    changed.push_back(&object);
    if (!watched.empty() && watched.contains(object.name())) {
        Trace::Emit("active", {{"name", object.name()}, {"active", active}});
    }
    for (Transform* child : object.ownTransform->children) {
        if (child->IsAlive()) SettleActivity(child->sceneObject(), changed);
    }
}

// ---- cloning --------------------------------------------------------------------------------

namespace {
void ReserveTree(CloneScope& scope, const SceneObject& object) {
    scope.Reserve(object);
    for (const auto& component : object.allComponents()) scope.Reserve(*component);
    const Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i) ReserveTree(scope, transform.GetChild(i).sceneObject());
}
}  // namespace

SceneObject& World::Clone(const SceneObject& original, Transform* parent) {
    Batch batch(*this);
    CloneScope scope;
    ReserveTree(scope, original);
    std::vector<SceneObject*> made;
    // Built apart and attached afterwards, so a parent inside the original's own tree is not copied into itself.
    CloneTree(original, nullptr, made);
    SceneObject& copy = *made.front();
    if (parent && parent->IsAlive()) {
        copy.ownTransform->parentTransform = parent;
        parent->children.push_back(copy.ownTransform);
        RefreshFlags(copy);
    }
    return copy;
}

void World::RefreshFlags(SceneObject& object) {
    const Transform* parent = object.ownTransform->parent();
    if (parent && parent->sceneObject().templateTree) object.templateTree = true;
    object.hierarchyActive = ShouldBeActive(object);
    for (Transform* child : object.ownTransform->children) RefreshFlags(child->sceneObject());
}

SceneObject& World::Clone(const SceneObject& original, glm::vec3 position, glm::quat rotation, Transform* parent) {
    Batch batch(*this);
    SceneObject& copy = Clone(original, parent);
    copy.transform().SetPositionAndRotation(position, rotation);
    return copy;
}

void World::CloneTree(const SceneObject& original, Transform* parent, std::vector<SceneObject*>& made) {
    objects.push_back(std::make_unique<SceneObject>(*this, original, SceneObject::CloneKey{}));
    SceneObject& object = *objects.back();
    made.push_back(&object);
    auto transform = std::make_unique<Transform>(original.transform());
    transform->owner = &object;
    object.ownTransform = transform.get();
    if (&original.transform() == cloneWanted) cloneFound = transform.get();
    object.components.push_back(std::move(transform));
    if (parent) {
        object.ownTransform->parentTransform = parent;
        parent->children.push_back(object.ownTransform);
    }
    Register(object);
    for (std::size_t i = 1; i < original.components.size(); ++i) {
        const Component& component = *original.components[i];
        if (!component.IsAlive() && &component != cloneWanted) continue;
        if (!component.cloneFunction) {
            Log::Error(original.name() + ": a component that cannot be copied was left out of the clone");
            continue;
        }
        std::unique_ptr<Component> copy = component.cloneFunction(component);
        if (&component == cloneWanted) cloneFound = copy.get();
        object.Attach(std::move(copy));
    }
    const Transform& originalTransform = original.transform();
    for (int i = 0; i < originalTransform.childCount(); ++i) {
        const SceneObject& child = originalTransform.GetChild(i).sceneObject();
        if (child.IsAlive()) CloneTree(child, object.ownTransform, made);
    }
}

Component& World::CloneFor(const Component& component, Transform* parent) {
    cloneWanted = &component;
    cloneFound = nullptr;
    SceneObject& copy = Clone(component.sceneObject(), parent);
    cloneWanted = nullptr;
    return cloneFound ? *cloneFound : copy.transform();  // found: its type is copyable, so it was copied
}

// ---- destruction ----------------------------------------------------------------------------

void World::Destroy(Object& object) {
    if (!object.IsAlive()) return;
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        DestroyTree(*sceneObject);
    } else if (auto* transform = dynamic_cast<Transform*>(&object)) {
        Log::Error(transform->name() + ": a transform cannot be destroyed on its own; destroy its scene object");
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponent(*component);
    }
}

void World::Destroy(Object& object, float delaySeconds) {
    if (delaySeconds <= 0) {
        Destroy(object);
        return;
    }
    delayedDestroys.push_back({Ref<Object>(object), preciseTime + static_cast<double>(delaySeconds)});
}

void World::DontDestroyOnLoad(SceneObject& object) {
    if (object.transform().parent()) object.transform().SetParent(nullptr);
    object.survivesLoad = true;
}

void World::DestroyTree(SceneObject& root) {
    if (!root.IsAlive()) return;
    root.ownTransform->Detach();
    std::vector<SceneObject*> tree{&root};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (Transform* child : tree[i]->ownTransform->children) tree.push_back(&child->sceneObject());
    }
    for (SceneObject* object : tree) {
        object->MarkDead();
        object->ownTransform->MarkDead();
        routineRunner.StopAll(*object);
    }
    for (SceneObject* object : tree) {
        for (std::size_t i = 1; i < object->components.size(); ++i) DestroyComponent(*object->components[i]);
    }
    reclaimNeeded = true;
}

void World::DestroyComponent(Component& component) {
    if (!component.IsAlive()) return;
    component.MarkDead();
    routineRunner.StopAll(component);
    if (component.enableNotified) {
        component.enableNotified = false;
        component.OnDisable();
    }
    if (component.awoken) component.OnDestroy();
    reclaimNeeded = true;
}

void World::Reclaim() {
    if (!reclaimNeeded) return;
    reclaimNeeded = false;
    const auto dead = [](const Component* c) { return !c->IsAlive(); };
    behaviours.erase(std::remove_if(behaviours.begin(), behaviours.end(), dead), behaviours.end());
    pendingStarts.erase(std::remove_if(pendingStarts.begin(), pendingStarts.end(), dead), pendingStarts.end());
    std::vector<std::unique_ptr<SceneObject>> kept;
    std::vector<std::unique_ptr<SceneObject>> gone;
    kept.reserve(objects.size());
    for (auto& object : objects) {
        if (object->IsAlive()) {
            auto& list = object->components;
            list.erase(std::remove_if(list.begin() + 1, list.end(), [](const auto& c) { return !c->IsAlive(); }), list.end());
            kept.push_back(std::move(object));
        } else {
            gone.push_back(std::move(object));
        }
    }
    objects.swap(kept);
    gone.clear();
}

// ---- look-ups -------------------------------------------------------------------------------

SceneObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects) {
        if (object->IsAlive() && object->activeInHierarchy() && object->CompareTag(tag)) return object.get();
    }
    return nullptr;
}

SceneObject* World::Find(std::string_view name) const {
    for (const auto& object : objects) {
        if (object->IsAlive() && object->activeInHierarchy() && object->name() == name) return object.get();
    }
    return nullptr;
}

Camera* World::mainCamera() {
    if (Camera* cached = cachedCamera.get()) {
        if (cached->isActiveAndEnabled() && cached->sceneObject().CompareTag("MainCamera")) return cached;
    }
    cachedCamera.Reset();
    for (const auto& object : objects) {
        if (!object->IsAlive() || !object->activeInHierarchy() || !object->CompareTag("MainCamera")) continue;
        Camera* camera = object->GetComponent<Camera>();
        if (camera && camera->enabled()) {
            cachedCamera = Ref<Camera>(camera);
            return camera;
        }
    }
    return nullptr;
}

void World::Watch(std::vector<std::string> names) {
    for (auto& name : names) watched.insert(std::move(name));
}

// ---- scenes ---------------------------------------------------------------------------------

void World::RegisterScene(std::string name, SceneBuilder builder) { sceneBuilders[std::move(name)] = std::move(builder); }

bool World::HasScene(std::string_view name) const { return sceneBuilders.find(name) != sceneBuilders.end(); }

bool World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("there is no scene named '" + std::string(name) + "'");
        return false;
    }
    pendingLoad = std::string(name);
    return true;
}

bool World::LoadSceneNow(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("there is no scene named '" + std::string(name) + "'");
        return false;
    }
    // Inside a frame the caller itself may be part of the scene going away: wait for the end of the frame.
    if (inFrame) return LoadScene(name);
    CarryOutLoad(std::string(name));
    return true;
}

void World::CarryOutLoad(const std::string& name) {
    Trace::Emit("scene", {{"name", name}});
    std::vector<SceneObject*> roots;
    for (const auto& object : objects) {
        if (object->IsAlive() && !object->transform().parent() && !object->survivesLoad) roots.push_back(object.get());
    }
    for (SceneObject* root : roots) DestroyTree(*root);
    Reclaim();
    sceneName = name;
    ++loadCount;
    const SceneBuilder builder = sceneBuilders.find(name)->second;
    Batch batch(*this);
    builder(*this);
}

// ---- the frame ------------------------------------------------------------------------------

void World::Frame(float unscaledDelta) {
    inFrame = true;
    ++clock.frameCount;
    clock.unscaledDeltaTime = unscaledDelta;
    clock.unscaledTime += unscaledDelta;
    const float scaled = unscaledDelta * clock.timeScale;
    clock.deltaTime = scaled;
    preciseTime += static_cast<double>(scaled);
    clock.time = static_cast<float>(preciseTime);
    // A routine started anywhere in this frame (a click, a contact) measures its wait from this frame's clock.
    routineRunner.SetNow(clock.frameCount, preciseTime, physicsSteps);

    // 1. Input: the platform's touch list was fed before the frame (window events or the script player);
    //    the UI sees it first, so a widget can suspend touch input for this same frame.
    pointerDispatcher->Dispatch(touchState);

    // 2. Physics: as many fixed steps as the scaled time allows, capped per frame.
    physicsAccumulator = std::min(physicsAccumulator + scaled, clock.maximumDeltaTime);
    while (physicsAccumulator >= clock.fixedDeltaTime * 0.9999f) {
        physicsAccumulator -= clock.fixedDeltaTime;
        FixedStep();
    }
    clock.deltaTime = scaled;

    // 3. Before the first frame, then every frame.
    RunStarts();
    RunHook(&Component::Update);

    // 4. Routines waiting for a frame or for seconds, then tweens, then animators and their events.
    routineRunner.SetNow(clock.frameCount, preciseTime, physicsSteps);
    routineRunner.ResumeFrameWaits();
    tweenRunner->Update(scaled);
    animatorRunner->Update(scaled);

    // 5. After-update hooks.
    RunHook(&Component::LateUpdate);

    // 6. Render (window runs only).
    if (renderer) renderer();

    // 7. End of frame.
    EndOfFrame();
    inFrame = false;
}

void World::FixedStep() {
    clock.deltaTime = clock.fixedDeltaTime;
    RunHook(&Component::FixedUpdate);
    // Contacts of this step are delivered inside it: a routine they start waits for the step after it.
    routineRunner.SetNow(clock.frameCount, preciseTime, physicsSteps + 1);
    physicsWorld->Step(clock.fixedDeltaTime);
    ++physicsSteps;
    routineRunner.SetNow(clock.frameCount, preciseTime, physicsSteps);
    routineRunner.ResumePhysicsWaits();
}

void World::RunHook(void (Component::*hook)()) {
    // Components added meanwhile get their first call next frame, after their Start.
    for (std::size_t i = 0, n = behaviours.size(); i < n; ++i) {
        Component* component = behaviours[i];
        if (component->started && component->isEnabled && component->owner->hierarchyActive && component->IsAlive()) {
            (component->*hook)();
        }
    }
}

void World::RunStarts() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
        Component* component = pendingStarts[i];
        if (!component->IsAlive() || component->started) continue;
        if (component->awoken && component->isEnabled && component->owner->hierarchyActive) {
            component->started = true;
            component->Start();
        } else {
            pendingStarts[kept++] = component;
        }
    }
    pendingStarts.resize(kept);
}

void World::EndOfFrame() {
    if (!delayedDestroys.empty()) {
        std::vector<Ref<Object>> due;
        std::erase_if(delayedDestroys, [&](const DelayedDestroy& entry) {
            if (entry.due > preciseTime) return false;
            due.push_back(entry.target);
            return true;
        });
        for (const Ref<Object>& target : due) {
            if (Object* object = target.get()) Destroy(*object);
        }
    }
    Reclaim();
    if (!pendingLoad.empty()) {
        const std::string name = std::move(pendingLoad);
        pendingLoad.clear();
        CarryOutLoad(name);
    }
}

}  // namespace engine
