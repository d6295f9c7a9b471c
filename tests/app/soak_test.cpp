/*
 * Plays the soak's actions against a small test world: each step of the main loop lets Feed act on
 * the world and then runs one frame. The scene builder ties new objects to the fixture's own
 * counters, so finger and click totals outlive the scenes that Feed reloads. At the end those
 * totals, the load count and the printed report are checked, and a second soak with a tiny time
 * limit shows how Feed stops.
 */
#include "app/soak.h"

#include "tests/engine/ui/ui_scene.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace app {
namespace {

// Notes, across reloads, the frames a finger was down in.
class FingerWatcher : public engine::Component {
public:
    int* framesDown = nullptr;

protected:
    // Two fingers down together still count as one frame.
    void Update() override {
        if (world().touches().IsDown(0) || world().touches().IsDown(1)) ++*framesDown;
    }
};

class SoakTest : public coaster_test::WorldTest {
protected:
    SoakTest() {
        // The builder runs at each load of the scene, so it appends another counter reference and
        // points a new watcher at the same framesDown.
        world.RegisterScene("GameScene", [this](engine::World& w) {
            engine::SceneObject& canvas = uitest::MakeCanvas(w);
            engine::Button& start = uitest::MakeButton(w, "StartButton", canvas, {540, 300});
            engine::Button& hidden = uitest::MakeButton(w, "HiddenButton", canvas, {540, 900});
            hidden.sceneObject().SetActive(false);
            auto& counter = w.CreateObject("Counter").AddComponent<uitest::ClickCounter>();
            counter.Watch(start);
            counters.emplace_back(counter);
            w.CreateObject("Fingers").AddComponent<FingerWatcher>().framesDown = &framesDown;
        });
        world.LoadSceneNow("GameScene");
    }

    // A reference whose counter is gone tests false and adds nothing here; its clicks must already
    // be in clicksOfGone.
    int Clicks() const {
        int clicks = 0;
        for (const auto& counter : counters) clicks += counter ? counter->clicks : 0;
        return clicks + clicksOfGone;
    }

    std::vector<engine::Ref<uitest::ClickCounter>> counters;
    int clicksOfGone = 0;
    int framesDown = 0;
};

// A hundred game seconds of the soak's actions, however long they take on this machine.
TEST_F(SoakTest, TouchesClicksTheShowingButtonsAndReloadsAndStopsWhenItsTimeIsUp) {
    // The limit is an hour of wall time, so the 6000 frames end long before Feed would return
    // false.
    Soak soak(3600, 5);
    for (int frame = 0; frame < 6000; ++frame) {
        ASSERT_TRUE(soak.Feed(world, FrameTime));
        world.Frame(FrameTime);
        // Counters die with their scene: keep what they counted.
        for (auto& counter : counters) {
            if (counter && counter->clicks > 0) {
                clicksOfGone += counter->clicks;
                // Zeroed once moved, or Clicks() would add the same clicks twice while the counter
                // lives.
                counter->clicks = 0;
            }
        }
    }
    EXPECT_EQ(soak.frames(), 6000);
    EXPECT_GT(framesDown, 100) << "touches and drags";
    EXPECT_GT(Clicks(), 10) << "clicks on the button that shows";
    EXPECT_GT(world.sceneLoadCount(), 3) << "reloads";
    std::ostringstream report;
    soak.Report(world, report);
    EXPECT_TRUE(report.str().starts_with("soak: 6000 frames, " + std::to_string(world.sceneLoadCount()) +
                                         " scene loads, "))
        << report.str();

    Soak over(0.001, 5);
    while (over.Feed(world, FrameTime)) world.Frame(FrameTime);
    EXPECT_FALSE(over.Feed(world, FrameTime)) << "once the wall time is up it stays up";
}

}  // namespace
}  // namespace app
