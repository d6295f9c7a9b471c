/*
 * Pins down when objects and components die, what a clone copies, when activation runs hooks and
 * what look-ups find. Each test builds its own World and mostly steps it with Frame, because freed
 * memory, deferred scene loads and Start are settled there, while Destroy, Clone and SetActive
 * show effects at once. Ref values tell whether a target still lives, and HookRecorder logs give
 * the exact order of hooks. The small components defined between the tests are probes that note
 * what they saw inside a hook.
 */
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/engine/core/hook_log.h"

#include <gtest/gtest.h>

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::World;
using enginetest::HookLog;
using enginetest::HookRecorder;

// A plain target for references and look-ups; value tells instances apart and shows whether one
// kept its state.
struct Counter : engine::Component {
    int value = 0;
};

// Holds references into its own tree and out of it, to see what a clone does with each.
struct Linker : engine::Component {
    Ref<engine::Transform> inside;
    std::vector<Ref<Counter>> seats;
    Ref<SceneObject> outside;
    // Stays -1 until Awake runs, so a hook that never came differs from one that found no seats.
    int awakeSeenSeats = -1;

protected:
    // Counts the seats whose reference is already alive at this moment, which shows whether the
    // objects they point to existed before the hook ran.
    void Awake() override { awakeSeenSeats = static_cast<int>(std::count_if(seats.begin(), seats.end(), [](auto& s) { return bool(s); })); }
};

TEST(ObjectLifetime, ReferencesReadEmptyOnceTheTargetIsDestroyed) {
    World world;
    SceneObject& parent = world.CreateObject("Parent");
    SceneObject& child = world.CreateObject("Child", &parent.transform());
    Counter& counter = child.AddComponent<Counter>();
    Ref<SceneObject> parentRef(parent);
    Ref<SceneObject> childRef(child);
    Ref<Counter> counterRef(counter);
    // A reference to a derived component converts to one of its base class and has to go empty
    // along with it.
    Ref<engine::Component> upcast = counterRef;

    world.Destroy(parent);
    // At once, before the memory goes at the end of the frame; the subtree goes with its root.
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(counterRef);
    EXPECT_FALSE(upcast);
    // Ends the frame, after which the reference must still answer null and neither parent nor
    // child may be counted.
    world.Frame(1 / 60.f);
    EXPECT_EQ(counterRef.get(), nullptr);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(ObjectLifetime, DestroyingAComponentLeavesItsObject) {
    World world;
    SceneObject& object = world.CreateObject("Object");
    Ref<Counter> counter(object.AddComponent<Counter>());
    world.Destroy(*counter);
    EXPECT_FALSE(counter);
    // The look-up skips the dead component at once, without waiting for the frame to end.
    EXPECT_EQ(object.GetComponent<Counter>(), nullptr);
    world.Frame(1 / 60.f);
    EXPECT_TRUE(object.IsAlive());
}

TEST(ObjectLifetime, DelayedDestroyWaitsScaledSeconds) {
    World world;
    Ref<SceneObject> object(world.CreateObject("Object"));
    world.Destroy(*object, 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, short of the 0.5 s delay; the 30th reaches it.
    for (int frame = 0; frame < 29; ++frame) world.Frame(1 / 60.f);
    EXPECT_TRUE(object);
    world.Frame(1 / 60.f);
    EXPECT_FALSE(object);
}

TEST(ObjectLifetime, DestroyCallsOnDisableAndOnDestroyOnceThenNothing) {
    HookLog log;  // outlives the world, whose end calls OnDestroy
    World world;
    SceneObject& object = world.CreateObject("A");
    object.AddComponent<HookRecorder>().log = &log;
    world.Frame(1 / 60.f);
    // Drops the start-up hooks of the first frame, so that the log holds just what destruction
    // causes.
    log.clear();
    world.Destroy(object);
    // The object's memory lasts until the frame ends, so a second call is legal here, and it must
    // not repeat the hooks.
    world.Destroy(object);
    world.Frame(1 / 60.f);
    EXPECT_EQ(log, (HookLog{"A.OnDisable", "A.OnDestroy"}));
}

TEST(ObjectLifetime, ReferencesReadEmptyAfterASceneReloadButSurvivorsKeepTheirState) {
    World world;
    Ref<Counter> fromScene;
    int builds = 0;
    // Runs again on every load of the scene. fromScene therefore moves on to the newest Counter,
    // while the Keeper is built in the first run alone, since a second one would appear beside the
    // survivor.
    world.RegisterScene("GameScene", [&](World& w) {
        ++builds;
        fromScene = Ref<Counter>(w.CreateObject("Level").AddComponent<Counter>());
        if (builds == 1) {
            SceneObject& keeper = w.CreateObject("Keeper");
            keeper.AddComponent<Counter>().value = 7;
            w.DontDestroyOnLoad(keeper);
        }
    });
    ASSERT_TRUE(world.LoadSceneNow("GameScene"));
    // A separate copy keeps hold of the first build's Counter, because the reload overwrites
    // fromScene.
    const Ref<Counter> first = fromScene;
    Ref<Counter> keeper(world.Find("Keeper")->GetComponent<Counter>());
    // Differs from the 7 set by the builder, so finding 8 after the reload proves that the same
    // instance lived on.
    keeper->value = 8;

    ASSERT_TRUE(world.LoadScene("GameScene"));
    EXPECT_TRUE(first) << "the load waits for the end of the frame";
    world.Frame(1 / 60.f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(fromScene);
    ASSERT_TRUE(keeper);
    EXPECT_EQ(keeper->value, 8);
    EXPECT_EQ(world.sceneLoadCount(), 2);
}

TEST(ObjectLifetime, AComponentAddedToADestroyedObjectIsBornDead) {
    World world;
    HookLog log;
    SceneObject& object = world.CreateObject("Gone");
    world.Destroy(object);
    // Works because the destroyed object stays in memory until the frame ends. For the same reason
    // late is examined before Frame is called.
    HookRecorder& late = object.AddComponent<HookRecorder>();
    late.log = &log;
    EXPECT_FALSE(late.IsAlive());
    world.Frame(1 / 60.f);
    EXPECT_TRUE(log.empty());
}

// Asks for an immediate reload from inside the scene that the reload destroys.
struct Reloader : engine::Component {
    int updates = 0;

protected:
    // Asks for the load in the middle of a frame. Were it carried out on the spot, this component
    // would be destroyed while its own Update is still running.
    void Update() override {
        ++updates;
        world().LoadSceneNow("GameScene");
        ++updates;  // still safe to touch itself: the load waits for the end of the frame
    }
};

TEST(ObjectLifetime, AnImmediateLoadAskedDuringAFrameWaitsForItsEnd) {
    World world;
    Ref<Reloader> reloader;
    world.RegisterScene("GameScene", [&](World& w) { reloader = Ref<Reloader>(w.CreateObject("R").AddComponent<Reloader>()); });
    world.LoadSceneNow("GameScene");
    // Outside a frame the load happens within the call, so reloader is already filled here. The
    // copy keeps the first instance apart from the one that the reload will store.
    const Ref<Reloader> first = reloader;
    world.Frame(1 / 60.f);
    EXPECT_FALSE(first);
    EXPECT_TRUE(reloader);
    // One load from the test and one from Update. Another frame would ask for yet another, as the
    // new Reloader does the same.
    EXPECT_EQ(world.sceneLoadCount(), 2);
}

TEST(ObjectLifetime, UnknownSceneIsRefusedWithALogLine) {
    World world;
    const engine::Log::Quiet quiet;
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    EXPECT_FALSE(world.LoadSceneNow("Nowhere"));
}

TEST(Cloning, InternalReferencesPointAtTheCopyAndExternalOnesStay) {
    World world;
    SceneObject& outside = world.CreateObject("Outside");
    SceneObject& wagon = world.CreateTemplate("Wagon");
    // The tree is Wagon > Body > SeatA and SeatB, with the Linker on the root, so its references
    // reach one and two levels down.
    SceneObject& body = world.CreateObject("Body", &wagon.transform());
    SceneObject& seatA = world.CreateObject("SeatA", &body.transform());
    SceneObject& seatB = world.CreateObject("SeatB", &body.transform());
    Linker& linker = wagon.AddComponent<Linker>();
    linker.inside = Ref<engine::Transform>(body.transform());
    linker.seats = {Ref<Counter>(seatA.AddComponent<Counter>()), Ref<Counter>(seatB.AddComponent<Counter>())};
    linker.outside = Ref<SceneObject>(outside);

    // Cloning a component copies its whole object with the subtree and returns the matching
    // component of the copy.
    Linker& copy = world.Clone(linker);
    EXPECT_NE(&copy, &linker);
    EXPECT_EQ(copy.sceneObject().name(), "Wagon");
    ASSERT_TRUE(copy.inside);
    EXPECT_EQ(copy.inside.get(), copy.transform().Find("Body"));
    ASSERT_EQ(copy.seats.size(), 2u);
    // The path is looked up from the copy's own root, so equality shows that the seat was
    // redirected to the copied Counter and not left on the template's.
    EXPECT_EQ(copy.seats[0].get(), copy.transform().Find("Body/SeatA")->sceneObject().GetComponent<Counter>());
    EXPECT_EQ(copy.seats[1].get(), copy.transform().Find("Body/SeatB")->sceneObject().GetComponent<Counter>());
    EXPECT_EQ(copy.outside.get(), &outside);
    EXPECT_EQ(copy.awakeSeenSeats, 2) << "Awake runs once the whole copy exists";
    EXPECT_EQ(linker.awakeSeenSeats, -1) << "a template stays dormant";
    EXPECT_FALSE(copy.sceneObject().isTemplate());

    // The copy is independent: destroying it leaves the template's references intact.
    world.Destroy(copy.sceneObject());
    world.Frame(1 / 60.f);
    EXPECT_TRUE(linker.seats[0]);
    EXPECT_EQ(linker.seats[0].get(), seatA.GetComponent<Counter>());
}

// The remapping belongs to the clone alone: references copied before or after it, or left out of it, keep their target.
TEST(Cloning, OnlyCopiesMadeByTheCloneFollowIt) {
    World world;
    SceneObject& car = world.CreateTemplate("Car");
    SceneObject& seat = world.CreateObject("Seat", &car.transform());
    Linker& linker = car.AddComponent<Linker>();
    linker.seats = {Ref<Counter>(seat.AddComponent<Counter>())};
    Linker& copy = world.Clone(linker);
    // An ordinary copy taken after the cloning must still point at the template's seat; the
    // redirection may not linger.
    const Ref<Counter> again = linker.seats[0];
    EXPECT_EQ(again.get(), seat.GetComponent<Counter>());
    EXPECT_NE(copy.seats[0].get(), again.get());
    Linker& second = world.Clone(copy);  // a copy's copy points into its own tree, not the first copy's
    EXPECT_EQ(second.seats[0].get(), second.transform().Find("Seat")->sceneObject().GetComponent<Counter>());
    EXPECT_NE(second.seats[0].get(), copy.seats[0].get());
}

TEST(Cloning, IntoItsOwnTreeCopiesTheTreeOnceAndKeepsLocalPoses) {
    World world;
    SceneObject& train = world.CreateObject("Train");
    train.transform().SetPosition({10, 0, 0});
    SceneObject& car = world.CreateObject("Car", &train.transform());
    car.transform().SetLocalPosition({0, 0, -2});
    world.CreateObject("Seat", &car.transform());

    // The destination lies inside the tree being copied. Train, Car and Seat are three objects, so
    // one pass gives six in total; a walk that also followed the new children would copy its own
    // output.
    SceneObject& copy = world.Clone(train, &car.transform());
    EXPECT_EQ(copy.transform().parent(), &car.transform());
    EXPECT_EQ(copy.transform().childCount(), 1);
    EXPECT_EQ(copy.transform().GetChild(0).childCount(), 1);
    EXPECT_EQ(car.transform().childCount(), 2);
    // The local position is carried over unchanged, so under Car, which stands at (10, 0, -2), the
    // copy ends up at (20, 0, -2) in the world.
    EXPECT_EQ(copy.transform().localPosition(), glm::vec3(10, 0, 0));
    EXPECT_EQ(world.objectCount(), 6u);

    SceneObject& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    // Looks at the Seat of the cloned Car, two levels below Hidden, to see that inactivity reaches
    // the whole copy.
    EXPECT_FALSE(world.Clone(car, &hidden.transform()).transform().GetChild(0).sceneObject().activeInHierarchy());
}

TEST(Cloning, TemplatesAreInvisibleToLookUpsAndGetNoHooks) {
    HookLog log;  // outlives the world, whose end calls OnDestroy
    World world;
    SceneObject& prefab = world.CreateTemplate("Prefab");
    prefab.SetTag("MainCamera");
    prefab.AddComponent<HookRecorder>().log = &log;
    world.Frame(1 / 60.f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.FindObjectOfType<HookRecorder>(), nullptr);
    EXPECT_EQ(world.FindWithTag("MainCamera"), nullptr);

    // The copied component keeps the log pointer and so writes to the same log. Awake and OnEnable
    // run inside Clone, before SetName, and therefore carry the name Prefab; Start and the later
    // hooks wait for the frame and carry Copy.
    world.Clone(prefab).SetName("Copy");
    world.Frame(1 / 60.f);
    EXPECT_EQ(log, (HookLog{"Prefab.Awake", "Prefab.OnEnable", "Copy.Start", "Copy.Update", "Copy.LateUpdate"}));
}

TEST(Activation, DeactivatingStopsHooksAndReactivatingResumesWithoutASecondAwake) {
    HookLog log;  // outlives the world, whose end calls OnDestroy
    World world;
    SceneObject& root = world.CreateObject("Root");
    SceneObject& leaf = world.CreateObject("Leaf", &root.transform());
    leaf.AddComponent<HookRecorder>().log = &log;
    world.Frame(1 / 60.f);
    log.clear();

    root.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    // The leaf's own flag is untouched; it is inactive through its parent alone, which is why
    // activating the root is enough to bring it back.
    EXPECT_TRUE(leaf.activeSelf());
    world.Frame(1 / 60.f);
    root.SetActive(true);
    world.Frame(1 / 60.f);
    // The inactive frame adds nothing, and neither Awake nor Start comes again. The last frame
    // brings the clock to 0.05 s, past the physics step due at 0.04 s, hence the one FixedUpdate.
    EXPECT_EQ(log, (HookLog{"Leaf.OnDisable", "Leaf.OnEnable", "Leaf.FixedUpdate", "Leaf.Update", "Leaf.LateUpdate"}));
}

TEST(Activation, AnObjectCreatedInactiveAwakesWhenFirstActivated) {
    HookLog log;  // outlives the world, whose end calls OnDestroy
    World world;
    SceneObject& page = world.CreateObject("Page");
    // Must come before AddComponent, so that the component joins an inactive object and its Awake
    // is held back.
    page.SetActive(false);
    HookRecorder& recorder = page.AddComponent<HookRecorder>();
    recorder.log = &log;
    world.Frame(1 / 60.f);
    EXPECT_TRUE(log.empty());
    page.SetActive(true);
    // No frame lies between, so both hooks ran inside SetActive.
    EXPECT_EQ(log, (HookLog{"Page.Awake", "Page.OnEnable"}));
}

// Looks at its children when enabled, as a page that fills its widgets does.
struct ChildCounter : engine::Component {
    int activeChildren = -1;

protected:
    void OnEnable() override {
        std::vector<Counter*> found;
        // Without the second argument inactive objects are skipped, so a child that was not yet
        // active would be missing from the count.
        sceneObject().GetComponentsInChildren(found);
        activeChildren = static_cast<int>(found.size());
    }
};

TEST(Activation, TheWholeSubtreeIsActiveBeforeAnyHookRuns) {
    World world;
    SceneObject& page = world.CreateObject("Page");
    page.SetActive(false);
    ChildCounter& counter = page.AddComponent<ChildCounter>();
    world.CreateObject("Label", &page.transform()).AddComponent<Counter>();
    world.CreateObject("Icon", &page.transform()).AddComponent<Counter>();
    // Activating Page and calling its hooks before reaching Label and Icon would give 0 instead of
    // 2.
    page.SetActive(true);
    EXPECT_EQ(counter.activeChildren, 2);
}

TEST(Activation, DisablingAComponentStopsOnlyItsHooks) {
    HookLog log;  // outlives the world, whose end calls OnDestroy
    World world;
    SceneObject& object = world.CreateObject("Object");
    HookRecorder& recorder = object.AddComponent<HookRecorder>();
    recorder.log = &log;
    world.Frame(1 / 60.f);
    log.clear();
    recorder.SetEnabled(false);
    world.Frame(1 / 60.f);
    EXPECT_EQ(log, (HookLog{"Object.OnDisable"}));
}

TEST(LookUps, FollowCreationOrderAndSkipInactiveObjects) {
    World world;
    SceneObject& first = world.CreateObject("First");
    first.AddComponent<Counter>().value = 1;
    SceneObject& second = world.CreateObject("Second");
    second.AddComponent<Counter>().value = 2;
    SceneObject& child = world.CreateObject("Child", &second.transform());
    child.AddComponent<Counter>().value = 3;

    EXPECT_EQ(world.FindObjectOfType<Counter>()->value, 1);
    first.SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Counter>()->value, 2);
    // The search starts at the object itself, so Child finds its own 3, not the 2 of its parent.
    // The next line shows the same for the downward search.
    EXPECT_EQ(child.GetComponentInParent<Counter>()->value, 3);
    EXPECT_EQ(second.GetComponentInChildren<Counter>()->value, 2);
    child.SetActive(false);
    EXPECT_EQ(world.Find("Child"), nullptr);
    std::vector<Counter*> all;
    // Passing true includes inactive objects: the Counter of Second and the one of the inactive
    // Child.
    second.GetComponentsInChildren(all, true);
    EXPECT_EQ(all.size(), 2u);
}

}  // namespace
