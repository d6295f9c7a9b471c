// The per-frame hook lists: what an earlier component changes in a pass holds for the later ones at once, and a
// destroyed component's place never calls anything.
#include "engine/core/world.h"
#include "tests/engine/core/hook_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

using enginetest::HookLog;
using enginetest::HookRecorder;

// Records its updates and does `act` in its first one.
struct Actor : HookRecorder {
    std::function<void()> act;

protected:
    void Update() override {
        HookRecorder::Update();
        if (act) std::exchange(act, nullptr)();
    }
};

// Only updates: its class leaves the other per-frame hooks empty.
struct UpdateOnly : engine::Component {
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// Leaves every per-frame hook empty; its subclass updates.
struct Quiet : engine::Component {};
struct Busy : Quiet {
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// Leaves every per-frame hook empty, and no other test makes one: what its class leaves empty is learnt here.
struct Idle : engine::Component {};

HookLog Updates(const HookLog& log) {
    HookLog updates;
    for (const std::string& line : log) {
        if (line.ends_with(".Update")) updates.push_back(line);
    }
    return updates;
}

struct Change {
    const char* what;
    std::function<void(engine::World&, engine::Component& later)> change;
    std::function<void(engine::Component& later)> undo;  // null: for good
};

TEST(HookLists, AChangeMadeByAnEarlierComponentHoldsForTheLaterOnesInTheSamePass) {
    const Change changes[] = {
        {"disabled", [](engine::World&, engine::Component& c) { c.SetEnabled(false); },
         [](engine::Component& c) { c.SetEnabled(true); }},
        {"its object deactivated", [](engine::World&, engine::Component& c) { c.sceneObject().SetActive(false); },
         [](engine::Component& c) { c.sceneObject().SetActive(true); }},
        {"its parent deactivated",
         [](engine::World&, engine::Component& c) { c.transform().parent()->sceneObject().SetActive(false); },
         [](engine::Component& c) { c.transform().parent()->sceneObject().SetActive(true); }},
        {"destroyed", [](engine::World& w, engine::Component& c) { w.Destroy(c); }, nullptr},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        HookLog log;
        engine::World world;
        Actor& first = world.CreateObject("First").AddComponent<Actor>();
        engine::SceneObject& parent = world.CreateObject("Parent");
        HookRecorder& later = world.CreateObject("Later", &parent.transform()).AddComponent<HookRecorder>();
        first.log = later.log = &log;
        world.Frame(0.01f);  // both start and update
        log.clear();
        first.act = [&] { change.change(world, later); };
        world.Frame(0.01f);
        EXPECT_EQ(Updates(log), (HookLog{"First.Update"}));
        if (!change.undo) continue;
        change.undo(later);
        log.clear();
        world.Frame(0.01f);
        EXPECT_EQ(Updates(log), (HookLog{"First.Update", "Later.Update"}));
    }
}

TEST(HookLists, ANewComponentInADestroyedOnesPlaceStartsBeforeItsFirstUpdate) {
    HookLog log;
    engine::World world;
    HookRecorder& gone = world.CreateObject("Gone").AddComponent<HookRecorder>();
    UpdateOnly& quiet = world.CreateObject("Quiet").AddComponent<UpdateOnly>();
    gone.log = &log;
    world.Frame(0.01f);
    world.Destroy(gone.sceneObject());
    world.Frame(0.01f);  // reclaimed at the end of this frame
    log.clear();
    // Made between frames, it starts in the next one and updates there, once.
    HookRecorder& fresh = world.CreateObject("Fresh").AddComponent<HookRecorder>();
    fresh.log = &log;
    world.Frame(0.02f);
    EXPECT_EQ(log, (HookLog{"Fresh.Start", "Fresh.Update", "Fresh.LateUpdate"}));
    // A class that uses one hook keeps getting it after the loops drop the hooks it leaves empty.
    EXPECT_EQ(quiet.updates, 3);
}

// Reclaiming works from what died: components destroyed on objects that live on, started or not yet, leave
// those objects and their places, and everything else keeps its hooks.
TEST(HookLists, ComponentsDestroyedOnLiveObjectsLeaveThemAndTheRestKeepTheirHooks) {
    HookLog log;
    engine::World world;
    engine::SceneObject& object = world.CreateObject("Object");
    HookRecorder& started = object.AddComponent<HookRecorder>();
    UpdateOnly& kept = object.AddComponent<UpdateOnly>();
    started.log = &log;
    world.Frame(0.01f);
    HookRecorder& unstarted = object.AddComponent<HookRecorder>();  // starts in the next frame, never does
    unstarted.log = &log;
    world.Destroy(started);
    world.Destroy(unstarted);
    const std::size_t before = object.allComponents().size();
    world.Frame(0.01f);
    EXPECT_EQ(object.allComponents().size(), before - 2) << "the transform and the one kept";
    EXPECT_EQ(object.GetComponent<HookRecorder>(), nullptr);

    log.clear();
    HookRecorder& fresh = object.AddComponent<HookRecorder>();
    fresh.log = &log;
    world.Frame(0.01f);
    world.Frame(0.01f);
    EXPECT_EQ(Updates(log), (HookLog{"Object.Update", "Object.Update"}));
    EXPECT_EQ(kept.updates, 4);
}

TEST(HookLists, WhatAClassLeavesEmptyHoldsForThatClassAloneAndALateActivationStillStarts) {
    HookLog log;
    engine::World world;
    world.CreateObject("Quiet").AddComponent<Quiet>();
    world.Frame(0.01f);  // the loops learn that Quiet leaves its hooks empty
    engine::SceneObject& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<HookRecorder>().log = &log;
    const Busy& busy = world.CreateObject("Busy").AddComponent<Busy>();
    const Quiet& another = world.CreateObject("Another").AddComponent<Quiet>();
    for (int frame = 0; frame < 3; ++frame) world.Frame(0.01f);
    EXPECT_EQ(busy.updates, 3) << "a subclass that updates is not taken for its quiet base";
    EXPECT_TRUE(another.isActiveAndEnabled());
    EXPECT_TRUE(log.empty()) << "an inactive object's component gets nothing";

    // Activated frames after anything last started: it starts before its first update, in the same frame.
    hidden.SetActive(true);
    world.Frame(0.01f);
    EXPECT_EQ(log, (HookLog{"Hidden.Awake", "Hidden.OnEnable", "Hidden.Start", "Hidden.Update", "Hidden.LateUpdate"}));
}

// A class learns what it leaves empty from the first of its components to be called; the ones that were never
// called (made before, on objects inactive since) leave the loops with it, or every pass would visit them.
TEST(HookLists, ComponentsOfAClassThatLeavesAHookEmptyLeaveItsLoopTogetherEvenThoseNeverCalled) {
    using Hook = engine::Component::Hook;
    engine::World world;
    engine::SceneObject& page = world.CreateObject("HiddenPage");
    page.SetActive(false);
    for (int i = 0; i < 5; ++i) world.CreateObject("Idle", &page.transform()).AddComponent<Idle>();
    const UpdateOnly& busy = world.CreateObject("Busy").AddComponent<UpdateOnly>();
    world.CreateObject("Shown").AddComponent<Idle>();
    const engine::Lifecycle& life = world.lifecycle();
    EXPECT_EQ(life.listedFor(Hook::Update), 7u);
    world.Frame(0.01f);
    world.Frame(0.05f);  // physics steps too
    for (const Hook hook : {Hook::FixedUpdate, Hook::Update, Hook::LateUpdate}) {
        EXPECT_EQ(life.listedFor(hook), hook == Hook::Update ? 1u : 0u) << static_cast<int>(hook);
    }
    page.SetActive(true);  // they start, and stay out of the loops
    world.Frame(0.01f);
    EXPECT_EQ(life.listedFor(Hook::Update), 1u);
    EXPECT_EQ(busy.updates, 3);
}

}  // namespace
