/*
 * Runs the level flow in a live world. The fixture registers a builder for "GameScene", loads it
 * and runs one frame, so the scene's watcher can subscribe to the controller. Tests then raise
 * level start and end on the controller, leave through LoadMainMenu, and compare the saved
 * counters, the analytics queue and the watcher's notes, which are kept in the fixture across
 * reloads. After leaving, one frame swaps the scene and a second lets the new watcher subscribe;
 * starting a level before that would go unheard. The remaining tests cover duplicate instances,
 * what outlives a reload or a world, and counters at the int limit.
 */
#include "flow/game_play_manager.h"

#include "data/data_manager.h"
#include "engine/platform/analytics.h"
#include "engine/core/device_settings.h"
#include "engine/platform/player_prefs.h"
#include "flow/game_manager.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Analytics;

// Reads the queue afresh on each call, so the result shows what is recorded at that moment, in
// queue order.
std::vector<std::string> QueuedEvents() {
    std::vector<std::string> events;
    for (const auto& event : Analytics::ReadQueue(Analytics::CurrentDatabase())) {
        events.push_back(event.status + " " + event.name);
    }
    return events;
}

// Stands in for the screen flow: subscribes to the controller before its first frame and notes every raise,
// with how many analytics events were queued at that moment.
class LevelWatcher : public engine::Component {
public:
    // Belongs to the fixture and is shared by the watchers of all builds. The handlers use it
    // unchecked, so the builder sets it right after adding the component, before any frame runs.
    std::vector<std::string>* heard = nullptr;

protected:
    void Start() override {
        GamePlayManager* controller = GamePlayManager::Instance.get();
        if (!controller) return;
        controller->OnGameStart.Subscribe(this, &LevelWatcher::GameStart);
        controller->OnLevelEnd.Subscribe(this, &LevelWatcher::LevelEnd);
    }

private:
    // The object name tells the builds apart, and reading the queue inside the callback reveals
    // whether the start event was recorded before or after the subscribers ran.
    void GameStart() { heard->push_back(name() + " start, queued " + std::to_string(QueuedEvents().size())); }
    void LevelEnd(bool completed) { heard->push_back(name() + (completed ? " completed" : " failed")); }
};

// Has no behaviour; whether it is still alive shows if a duplicate took down its whole object or
// just its own component.
class Marker : public engine::Component {};

class GamePlayManagerTest : public coaster_test::WorldTest {
protected:
    GamePlayManagerTest() {
        // Runs for the first load and again for every reload. The count goes up first, so the
        // first build's watcher is named "flow1".
        world.RegisterScene("GameScene", [this](engine::World& w) {
            ++loads;
            // Read while the scene is being built, which proves that the counters were written
            // before the reload and not after it.
            builtWith.emplace_back(DataManager::CurrentLevel(), DataManager::PlayerPlayCount());
            bootstraps.emplace_back(w.CreateObject("Bootstrap"));
            // From the second build on, the first GameManager is still the instance, so this new
            // component is removed again and its object stays behind bare.
            bootstraps.back()->AddComponent<GameManager>();
            w.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
            w.CreateObject("flow" + std::to_string(loads)).AddComponent<LevelWatcher>().heard = &heard;
        });
        world.LoadSceneNow("GameScene");
        Frame();  // the watcher subscribes
    }

    // Looks the instance up on each call because every reload replaces the controller; a reference
    // held across Leave would point to a destroyed one.
    static GamePlayManager& Controller() {
        GamePlayManager* controller = GamePlayManager::Instance.get();
        if (!controller) throw std::logic_error("no live GamePlayManager");
        return *controller;
    }

    // Leaves the end screen; the reload happens at the end of the next frame, and the new scene's
    // components subscribe in the frame after it.
    void Leave(bool isWin) {
        Controller().LoadMainMenu(isWin);
        Frame();
        Frame();
    }

    int loads = 0;
    std::vector<std::pair<int, int>> builtWith;  // (CurrentLevel, PlayerPlayCount) each build read
    std::vector<engine::Ref<engine::SceneObject>> bootstraps;
    std::vector<std::string> heard;
};

TEST_F(GamePlayManagerTest, FirstLevelWonReportsLevelZeroAndAdvances) {
    // A second handle to the first controller. It keeps nothing alive: it turns false once the old
    // scene is gone, which marks the moment of the swap.
    const engine::Ref<GamePlayManager> played = GamePlayManager::Instance;
    Controller().GameStarted();
    Controller().LevelCompleted();
    Controller().LoadMainMenu(true);

    // Written at once; the scene is still the old one until the frame ends.
    EXPECT_EQ(DataManager::CurrentLevel(), 1);
    EXPECT_EQ(DataManager::PlayerPlayCount(), 1);
    EXPECT_EQ(world.sceneLoadCount(), 1);
    EXPECT_TRUE(played);

    Frame();
    EXPECT_EQ(world.sceneLoadCount(), 2);
    EXPECT_EQ(world.activeSceneName(), "GameScene");
    EXPECT_FALSE(played);
    ASSERT_TRUE(GamePlayManager::Instance);
    EXPECT_FALSE(GamePlayManager::Instance.SameAs(played));
    EXPECT_EQ(QueuedEvents(), (std::vector<std::string>{"Start Level 0", "Complete Level 0"}));
    EXPECT_EQ(builtWith, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}));

    Frame();
    Controller().GameStarted();
    EXPECT_EQ(QueuedEvents().back(), "Start Level 1");
    // flow2 finds two events queued, the start and completion of level 0, because its own start
    // event is added after the raise.
    EXPECT_EQ(heard, (std::vector<std::string>{"flow1 start, queued 0", "flow1 completed", "flow2 start, queued 2"}));
}

TEST_F(GamePlayManagerTest, FailedThenRetriedAndWonReportsLevelZeroFourTimes) {
    // Owns the subscription below. It has to outlive the reloads, since a subscription ends with
    // the object that holds it.
    engine::SceneObject& keeper = world.CreateObject("keeper");
    world.DontDestroyOnLoad(keeper);
    std::vector<int> levelUpdates;
    DataManager::OnLevelUpdate.Subscribe(keeper, [&] { levelUpdates.push_back(DataManager::CurrentLevel()); });

    Controller().GameStarted();
    Controller().LevelFailed();
    Leave(false);
    Controller().GameStarted();
    Controller().LevelCompleted();
    Leave(true);

    EXPECT_EQ(QueuedEvents(),
              (std::vector<std::string>{"Start Level 0", "Fail Level 0", "Start Level 0", "Complete Level 0"}));
    EXPECT_EQ(DataManager::CurrentLevel(), 1);
    EXPECT_EQ(DataManager::PlayerPlayCount(), 2);
    // A loss raises only the play count, {0, 0} to {0, 1}; the win then raises both, giving {1,
    // 2}.
    EXPECT_EQ(builtWith, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 2}}));
    EXPECT_EQ(levelUpdates, std::vector<int>{1});  // the level moves on the win only
    // Each scene's watcher hears its own level only: the destroyed ones are never called again.
    EXPECT_EQ(heard, (std::vector<std::string>{"flow1 start, queued 0", "flow1 failed", "flow2 start, queued 2",
                                               "flow2 completed"}));
}

TEST_F(GamePlayManagerTest, GameStartedRaisesItsSubscribersBeforeTheAnalyticsEvent) {
    Controller().GameStarted();
    EXPECT_EQ(heard, std::vector<std::string>{"flow1 start, queued 0"});
    EXPECT_EQ(QueuedEvents(), std::vector<std::string>{"Start Level 0"});
}

TEST_F(GamePlayManagerTest, LevelEndRaisesOnEveryCallAndRecordsNothing) {
    Controller().LevelCompleted();
    Controller().LevelCompleted();
    Controller().LevelFailed();
    // A requested reload would happen in this frame, so a load count still at 1 shows that ending
    // a level asks for none.
    Frame();

    EXPECT_EQ(heard, (std::vector<std::string>{"flow1 completed", "flow1 completed", "flow1 failed"}));
    EXPECT_TRUE(QueuedEvents().empty());
    // Checking for the keys, not for zero values, shows that the counters were not written at all.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PlayerLevel"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PlayerPlayCount"));
    EXPECT_EQ(world.sceneLoadCount(), 1);
}

TEST_F(GamePlayManagerTest, ASecondControllerRemovesItsWholeSceneObject) {
    GamePlayManager& first = Controller();
    engine::SceneObject& second = world.CreateObject("second");
    Marker& marker = second.AddComponent<Marker>();
    second.AddComponent<GamePlayManager>();

    // No frame has run since the component was added, so the removal is complete by the time
    // AddComponent returns.
    EXPECT_FALSE(second.IsAlive());
    EXPECT_FALSE(marker.IsAlive());
    EXPECT_EQ(GamePlayManager::Instance.get(), &first);
    Controller().GameStarted();
    EXPECT_EQ(heard, std::vector<std::string>{"flow1 start, queued 0"});
}

// Unlike a second controller, a second bootstrap leaves its object and the other components on it
// alive.
TEST_F(GamePlayManagerTest, ASecondBootstrapRemovesOnlyItsComponent) {
    GameManager* first = GameManager::Instance.get();
    ASSERT_NE(first, nullptr);
    engine::SceneObject& second = world.CreateObject("second");
    Marker& marker = second.AddComponent<Marker>();
    GameManager& copy = second.AddComponent<GameManager>();

    EXPECT_FALSE(copy.IsAlive());
    EXPECT_TRUE(second.IsAlive());
    EXPECT_TRUE(marker.IsAlive());
    EXPECT_EQ(second.GetComponent<GameManager>(), nullptr);
    EXPECT_EQ(GameManager::Instance.get(), first);
}

TEST_F(GamePlayManagerTest, BootstrapStartsTheRunOnceAndSurvivesReloads) {
    EXPECT_EQ(world.device().targetFrameRate, 60);
    EXPECT_EQ(world.device().sleepTimeout, engine::DeviceSettings::NeverSleep);
    EXPECT_TRUE(Analytics::IsInitialized());
    const engine::Ref<GameManager> bootstrap = GameManager::Instance;
    ASSERT_TRUE(bootstrap);

    // Undo the start-up, so that running it again would show.
    world.device() = engine::DeviceSettings{};
    Analytics::Reset();
    Leave(false);
    Leave(true);

    EXPECT_TRUE(bootstrap);
    EXPECT_TRUE(bootstrap->sceneObject().IsAlive());
    EXPECT_EQ(GameManager::Instance.get(), bootstrap.get());
    // The expected value is the default of a fresh DeviceSettings; a repeated start-up would have
    // put 60 back.
    EXPECT_EQ(world.device().targetFrameRate, engine::DeviceSettings{}.targetFrameRate);
    EXPECT_EQ(world.device().sleepTimeout, engine::DeviceSettings::SystemSetting);
    EXPECT_FALSE(Analytics::IsInitialized());
    // A reload's own bootstrap object stays without its GameManager, so it goes with its scene like any other.
    ASSERT_EQ(bootstraps.size(), 3u);
    EXPECT_FALSE(bootstraps[1]);
    ASSERT_TRUE(bootstraps[2]);
    EXPECT_EQ(bootstraps[2]->GetComponent<GameManager>(), nullptr);
}

TEST(GameFlowInstanceTest, InstancesReadEmptyOnceTheirWorldIsGoneAndANewRunStartsAgain) {
    const coaster_test::ClassWideReset reset;
    {
        // The inner scope destroys this world before the checks below, and the test itself clears
        // neither instance.
        engine::World first;
        first.CreateObject("Bootstrap").AddComponent<GameManager>();
        first.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
        ASSERT_TRUE(GameManager::Instance);
        ASSERT_TRUE(GamePlayManager::Instance);
    }
    EXPECT_FALSE(GameManager::Instance);
    EXPECT_FALSE(GamePlayManager::Instance);

    // Clears the first run's initialization, so the final check can pass only if the second
    // bootstrap initializes analytics itself.
    Analytics::Reset();
    engine::World next;
    GameManager& bootstrap = next.CreateObject("Bootstrap").AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance.get(), &bootstrap);
    EXPECT_EQ(next.device().targetFrameRate, 60);
    EXPECT_TRUE(Analytics::IsInitialized());
}

}  // namespace

// A hand-edited file at the end of the int range: the counters stay there instead of overflowing.
TEST_F(GamePlayManagerTest, CountersAtTheEndOfTheIntRangeStayThere) {
    // Both counters are set again in each pass: a win would push both past the limit, a loss just
    // the play count.
    for (const bool isWin : {true, false}) {
        SCOPED_TRACE(isWin ? "won" : "lost");
        DataManager::SetCurrentLevel(std::numeric_limits<int>::max());
        DataManager::SetPlayerPlayCount(std::numeric_limits<int>::max());
        Leave(isWin);
        EXPECT_EQ(DataManager::CurrentLevel(), std::numeric_limits<int>::max());
        EXPECT_EQ(DataManager::PlayerPlayCount(), std::numeric_limits<int>::max());
    }
}
