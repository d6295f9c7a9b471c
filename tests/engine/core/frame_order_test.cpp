#include "engine/core/world.h"
#include "engine/tween/tween_runner.h"
#include "tests/engine/core/hook_log.h"

#include <gtest/gtest.h>

namespace {

using enginetest::HookLog;
using enginetest::HookRecorder;

// Notes the routine and tween steps too, and spawns a child during its first update.
struct Conductor : HookRecorder {
    bool spawned = false;

    engine::Routine Ticks() {
        for (;;) {
            co_await engine::NextFrame{};
            Note("Routine");
        }
    }

protected:
    void Start() override {
        HookRecorder::Start();
        StartRoutine(Ticks());
        world().service<engine::TweenRunner>().Value(*this, [] { return 0.0f; }, [this](float) { Note("Tween"); }, 1.0f, 10.0f);
    }
    void Update() override {
        HookRecorder::Update();
        if (spawned) return;
        spawned = true;
        engine::SceneObject& late = world().CreateObject("Late");
        late.AddComponent<HookRecorder>().log = log;
    }
};

TEST(FrameOrder, FollowsTheEngineOrderAndNewObjectsStartBeforeTheirFirstUpdate) {
    HookLog log;  // outlives the world, whose end calls OnDestroy
    engine::World world;
    world.RegisterScene("Scene", [&](engine::World& w) {
        w.CreateObject("A").AddComponent<Conductor>().log = &log;
        w.CreateObject("B").AddComponent<HookRecorder>().log = &log;
    });
    world.LoadSceneNow("Scene");
    EXPECT_EQ(log, (HookLog{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

    log.clear();
    world.Frame(0.02f);  // exactly one physics step
    EXPECT_EQ(log, (HookLog{// physics steps skip components that have not started yet
                            "A.Start", "B.Start", "A.Update", "B.Update",
                            // Late is created during an update and starts next frame
                            "A.Tween", "A.LateUpdate", "B.LateUpdate"}));

    log.clear();
    world.Frame(0.02f);
    EXPECT_EQ(log, (HookLog{"A.FixedUpdate", "B.FixedUpdate", "Late.Start", "A.Update", "B.Update", "Late.Update",
                            "A.Routine", "A.Tween", "A.LateUpdate", "B.LateUpdate", "Late.LateUpdate"}));
}

TEST(FrameOrder, PhysicsStepsFollowScaledTimeWithACapPerFrame) {
    HookLog log;  // outlives the world, whose end calls OnDestroy
    engine::World world;
    world.CreateObject("A").AddComponent<HookRecorder>().log = &log;
    world.Frame(1 / 60.f);
    const auto steps = [&] { return std::count(log.begin(), log.end(), "A.FixedUpdate"); };
    log.clear();
    for (int i = 0; i < 60; ++i) world.Frame(1 / 60.f);
    EXPECT_EQ(steps(), 50);
    log.clear();
    world.Frame(2.0f);  // a long stall runs at most 0.333 s of steps
    EXPECT_EQ(steps(), 16);
    log.clear();
    world.time().timeScale = 0;
    world.Frame(1 / 60.f);
    EXPECT_EQ(steps(), 0);
}

}  // namespace
