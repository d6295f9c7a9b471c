/*
 * Checks a singleton base for components: the first instance of a type is set up and kept across
 * scene loads, and a later one logs an error and removes its own component. Instance(world)
 * returns the stored instance or, when none is stored, looks for an active one in the world. The
 * stored instance and the flag that Init has run are cleared separately, and the last tests follow
 * what happens when one goes without the other. Init calls are recorded in a static list, errors
 * through a trace capture.
 */
#include "toolkit/mono_singleton.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace singletontest {

// Notes every Init with the object it ran on.
class Jukebox : public MonoSingleton<Jukebox> {
public:
    // Static, so the entries outlive both the object and the test; the fixture has to empty the
    // list before each test.
    static inline std::vector<std::string> inits;
    void Init() override { inits.push_back(name()); }
};

// A second type shows that an instance of one type does not count as a duplicate of another.
class Scoreboard : public MonoSingleton<Scoreboard> {};

}  // namespace singletontest

namespace {

using singletontest::Jukebox;
using singletontest::Scoreboard;

// Compared word for word with the logged error, so a change to the message, the class name or its
// namespace has to be repeated here.
const std::string DuplicateLine = "Another instance of singletontest::Jukebox is already exist! Destroying self...";

class SingletonTest : public coaster_test::WorldTest {
protected:
    SingletonTest() {
        Jukebox::inits.clear();
        // The counter goes into the object's name, so the name tells which load an object came
        // from: Jukebox1, Jukebox2 and so on.
        world.RegisterScene("GameScene", [this](engine::World& w) {
            ++loads;
            w.CreateObject("Jukebox" + std::to_string(loads)).AddComponent<Jukebox>();
        });
        world.RegisterScene("Empty", [](engine::World&) {});
    }

    // A duplicate's component is already gone when this returns, so the result may be used only if
    // no instance was set before.
    Jukebox& Add(const std::string& objectName) { return world.CreateObject(objectName).AddComponent<Jukebox>(); }

    int loads = 0;
    engine::Log::Quiet quiet;
    coaster_test::TraceCapture trace;
};

TEST_F(SingletonTest, WithoutAnyInstanceTheLookUpGivesNothingAndCreatesNothing) {
    const std::size_t before = world.objectCount();
    EXPECT_EQ(Jukebox::Instance(world), nullptr);
    EXPECT_EQ(world.objectCount(), before);
    EXPECT_TRUE(Jukebox::inits.empty());
    EXPECT_FALSE(Jukebox::isTemporaryInstance());
}

TEST_F(SingletonTest, TheSecondInstanceLogsAndLosesOnlyItsComponent) {
    Jukebox& first = Add("A");
    engine::SceneObject& second = world.CreateObject("B");
    second.AddComponent<Jukebox>();

    EXPECT_EQ(Jukebox::Instance(world), &first);
    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{DuplicateLine});
    EXPECT_EQ(second.GetComponent<Jukebox>(), nullptr);
    EXPECT_TRUE(second.IsAlive());
    EXPECT_EQ(Jukebox::inits, std::vector<std::string>{"A"});
    EXPECT_FALSE(Jukebox::isTemporaryInstance());
}

TEST_F(SingletonTest, EachTypeHasItsOwnInstance) {
    Jukebox& jukebox = Add("A");
    Scoreboard& scoreboard = world.CreateObject("S").AddComponent<Scoreboard>();
    EXPECT_EQ(Jukebox::Instance(world), &jukebox);
    EXPECT_EQ(Scoreboard::Instance(world), &scoreboard);
    EXPECT_TRUE(trace.ErrorTexts().empty());
}

TEST_F(SingletonTest, TheInstanceSurvivesReloadsAndEachReloadsCopyRemovesItself) {
    world.LoadSceneNow("GameScene");
    Jukebox* first = Jukebox::Instance(world);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Jukebox1");

    world.LoadSceneNow("GameScene");
    // Three loads in total: the first Jukebox stays, and loads 2 and 3 each bring a copy that logs
    // one line and gets no Init.
    world.LoadSceneNow("GameScene");
    EXPECT_EQ(Jukebox::Instance(world), first);
    EXPECT_TRUE(first->IsAlive());
    EXPECT_EQ(Jukebox::inits, std::vector<std::string>{"Jukebox1"});
    // The parentheses are needed: without them the preprocessor would split the macro argument at
    // the comma inside the braces.
    EXPECT_EQ(trace.ErrorTexts(), (std::vector<std::string>{DuplicateLine, DuplicateLine}));
    engine::SceneObject* copy = world.Find("Jukebox3");
    ASSERT_NE(copy, nullptr) << "the copy's scene object stays";
    EXPECT_EQ(copy->GetComponent<Jukebox>(), nullptr);

    world.LoadSceneNow("Empty");
    EXPECT_EQ(Jukebox::Instance(world), first);
}

TEST_F(SingletonTest, ALookUpBeforeTheCreationStepInitsOnceAndDoesNotKeepTheObject) {
    Jukebox* found = nullptr;
    {
        engine::World::Batch batch(world);  // as while a scene is built: no creation step yet
        Jukebox& jukebox = Add("A");
        found = Jukebox::Instance(world);
        EXPECT_EQ(found, &jukebox);
        EXPECT_EQ(Jukebox::inits, std::vector<std::string>{"A"});
    }
    EXPECT_EQ(Jukebox::inits, std::vector<std::string>{"A"}) << "the creation step must not Init again";
    EXPECT_EQ(Jukebox::Instance(world), found);

    // An instance first found by a look-up goes away with its scene, whereas one set by its own
    // creation step stays, as in the reload test.
    world.LoadSceneNow("Empty");
    EXPECT_EQ(Jukebox::Instance(world), nullptr) << "it was not marked to survive the load";
}

TEST_F(SingletonTest, RemovingADuplicateClearsTheSetUpFlagButKeepsTheInstance) {
    Jukebox& first = Add("A");
    // The flag is shared by the type, so removing B clears it although A is the one set up.
    // Nothing shows yet, because reading a stored instance does not run the set-up.
    Add("B");
    EXPECT_EQ(Jukebox::Instance(world), &first);
    EXPECT_EQ(Jukebox::inits, std::vector<std::string>{"A"}) << "a set instance is not looked up again";

    // Forgetting the instance makes the next read look it up; the cleared flag lets Init run once more.
    first.OnApplicationQuit();
    EXPECT_EQ(Jukebox::Instance(world), &first);
    // The second read finds the instance stored again, so the list gains one more A and not two.
    EXPECT_EQ(Jukebox::Instance(world), &first);
    EXPECT_EQ(Jukebox::inits, (std::vector<std::string>{"A", "A"}));
}

TEST_F(SingletonTest, AfterTheQuitStepReadingLooksTheInstanceUpAgain) {
    Jukebox& first = Add("A");
    first.sceneObject().SetActive(false);
    EXPECT_EQ(Jukebox::Instance(world), &first) << "a set instance is returned even while inactive";
    first.OnApplicationQuit();
    EXPECT_EQ(Jukebox::Instance(world), nullptr) << "the look-up finds active objects only";
    first.sceneObject().SetActive(true);
    EXPECT_EQ(Jukebox::Instance(world), &first);
    EXPECT_EQ(Jukebox::inits, std::vector<std::string>{"A"}) << "already set up: no second Init";
}

TEST_F(SingletonTest, ADestroyedInstanceReadsAsAbsentAndTheNextOneStartsOver) {
    Jukebox& first = Add("A");
    // Unlike the quit step, destroying the instance also clears the flag, so B gets its own Init
    // and is not taken for a duplicate.
    world.Destroy(first);
    EXPECT_EQ(Jukebox::Instance(world), nullptr);

    Jukebox& next = Add("B");
    EXPECT_EQ(Jukebox::Instance(world), &next);
    EXPECT_EQ(Jukebox::inits, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(trace.ErrorTexts().empty());

    world.LoadSceneNow("Empty");
    EXPECT_EQ(Jukebox::Instance(world), &next) << "the new instance is kept across loads too";
    EXPECT_FALSE(Jukebox::isTemporaryInstance());
}

}  // namespace
