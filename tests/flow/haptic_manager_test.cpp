/*
 * Checks the haptics manager through the platform trace: the fixture adds one manager to the
 * world, and Played turns the captured "haptic" lines into preset names in the order they were
 * played. The tests cover the preset mapping, the vibration setting, the waiting time on the game
 * clock and the removal of a second manager. The last one calls the platform layer directly.
 */
#include "data/data_manager.h"
#include "engine/platform/haptics.h"
#include "flow/haptic_manager.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Type = HapticManager::HapticType;

class HapticManagerTest : public coaster_test::WorldTest {
protected:
    HapticManagerTest() { manager = &world.CreateObject("HapticManager").AddComponent<HapticManager>(); }

    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& line : trace.Lines("haptic")) names.push_back(line.value("haptic", ""));
        return names;
    }

    coaster_test::TraceCapture trace;
    HapticManager* manager = nullptr;
};

TEST_F(HapticManagerTest, EveryTypePlaysThePresetOfTheSameName) {
    const std::vector<std::string> names = {"Selection",    "Success",      "Warning",     "Failure",    "LightImpact",
                                            "MediumImpact", "HeavyImpact",  "RigidImpact", "SoftImpact", "None"};
    // The loop index is the enum's numeric value, so reordering the enum fails here: 3 must play
    // "Failure", and 9 still reaches the platform as "None".
    for (int type = 0; type <= 9; ++type) manager->GenerateHaptic(static_cast<Type>(type));
    EXPECT_EQ(Played(), names);
}

TEST_F(HapticManagerTest, WithVibrationOffNothingPlaysAndTheIntervalDoesNotAdvance) {
    DataManager::SetVibration(false);
    manager->GenerateHaptic(Type::Success);
    manager->GenerateHapticWithInterval(Type::HeavyImpact, 10);
    EXPECT_TRUE(Played().empty());

    DataManager::SetVibration(true);
    // No frame has passed since the silent call, so a 10 second wait started by it would block
    // this one.
    manager->GenerateHapticWithInterval(Type::HeavyImpact, 10);
    EXPECT_EQ(Played(), std::vector<std::string>{"HeavyImpact"}) << "the silent call set no waiting time";
}

TEST_F(HapticManagerTest, IntervalCalledEveryFramePlaysAtMostOncePerInterval) {
    std::vector<float> playedAt;
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        // The call returns nothing to check, so a longer trace afterwards is the sign that it
        // played.
        const std::size_t before = Played().size();
        manager->GenerateHapticWithInterval(Type::LightImpact, 0.5f);
        if (Played().size() > before) playedAt.push_back(world.time().time);
    }
    ASSERT_EQ(playedAt.size(), 4u) << "at 0, 0.5, 1 and 1.5 s of two seconds";
    for (std::size_t i = 1; i < playedAt.size(); ++i) {
        // The lower bound allows for float rounding; the upper one allows a frame more, because a
        // wait that ends between two frames is served on the later one.
        EXPECT_GE(playedAt[i] - playedAt[i - 1], 0.5f - 1e-4f);
        EXPECT_LT(playedAt[i] - playedAt[i - 1], 0.5f + FrameTime);
    }
}

TEST_F(HapticManagerTest, PausedClockKeepsRateLimitedHapticsBlocked) {
    Frame();
    manager->GenerateHapticWithInterval(Type::Warning, 0.5f);
    world.time().timeScale = 0;
    // With the time scale at 0 these frames add nothing to the game time, so the half second never
    // runs out.
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        manager->GenerateHapticWithInterval(Type::Warning, 0.5f);
    }
    EXPECT_EQ(Played().size(), 1u);
    world.time().timeScale = 1;
    // At 60 frames a second, 31 frames are about 0.517 s. Exactly 30 would land on the 0.5 s
    // limit, where rounding could decide the result.
    for (int frame = 0; frame < 31; ++frame) Frame();
    manager->GenerateHapticWithInterval(Type::Warning, 0.5f);
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(HapticManagerTest, SecondManagerRemovesItsWholeObject) {
    engine::SceneObject& second = world.CreateObject("SecondHaptics");
    second.AddComponent<HapticManager>();
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(HapticManager::Instance.get(), manager);
}

TEST_F(HapticManagerTest, PlatformTracesPlainVibrationAndUnknownPresets) {
    engine::Haptics::Vibrate();
    engine::Haptics::PlayPreset(static_cast<engine::HapticPreset>(42), false, false, nullptr, -1);
    EXPECT_EQ(trace.Lines("vibrate").size(), 1u);
    EXPECT_EQ(Played(), std::vector<std::string>{"Unknown"});
}

}  // namespace
