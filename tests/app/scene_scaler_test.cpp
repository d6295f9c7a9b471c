#include "app/scene_scaler.h"

#include <gtest/gtest.h>

#include <chrono>

namespace app {
namespace {

using std::chrono::milliseconds;

// Feeds `frames` frames of `cost` and gives the scale after them.
float After(SceneScaler& scaler, int frames, milliseconds cost) {
    for (int i = 0; i < frames; ++i) scaler.Next(cost);
    return scaler.scale();
}

// A scaler past the first frames, which it does not judge (they build shaders and the window's buffers).
SceneScaler Warmed(float start = 1) {
    SceneScaler scaler(start);
    After(scaler, SceneScaler::WarmUpFrames, milliseconds(60));
    return scaler;
}

TEST(SceneScaler, TheFirstFramesAreNotJudged) {
    SceneScaler scaler;
    EXPECT_FLOAT_EQ(After(scaler, SceneScaler::WarmUpFrames, milliseconds(80)), 1.0f);
    EXPECT_FLOAT_EQ(After(scaler, 2, milliseconds(20)), 0.6f) << "late frames after them count as ever";
}

TEST(SceneScaler, LowersAtOnceWhenLateToTheFloorAndClimbsBackOnlyAfterASecondOfRoom) {
    SceneScaler scaler = Warmed();
    EXPECT_FLOAT_EQ(After(scaler, 1, milliseconds(12)), 1.0f) << "a frame within 60 fps changes nothing";
    EXPECT_FLOAT_EQ(After(scaler, 1, milliseconds(20)), 1.0f) << "one late frame may be a hitch";
    EXPECT_FLOAT_EQ(After(scaler, 1, milliseconds(20)), 0.6f) << "straight past the scales that cost more than 1";
    EXPECT_FLOAT_EQ(After(scaler, 3, milliseconds(40)), 0.6f) << "it waits a few frames to see the change work";
    EXPECT_FLOAT_EQ(After(scaler, 100, milliseconds(40)), SceneScaler::MinScale);
    EXPECT_FLOAT_EQ(After(scaler, 59, milliseconds(2)), SceneScaler::MinScale);
    EXPECT_FLOAT_EQ(After(scaler, 2, milliseconds(2)), 0.55f);
    EXPECT_FLOAT_EQ(After(scaler, 63, milliseconds(2)), 0.6f);
    EXPECT_FLOAT_EQ(After(scaler, 63, milliseconds(2)), 1.0f) << "and past them again on the way up";
    // A frame that is neither late nor roomy starts the count of roomy frames again.
    SceneScaler steady = Warmed(0.5f);
    After(steady, 50, milliseconds(2));
    steady.Next(milliseconds(10));
    EXPECT_FLOAT_EQ(After(steady, 50, milliseconds(2)), 0.5f);
    EXPECT_FLOAT_EQ(After(scaler, 100000, milliseconds(1)), 1.0f) << "never above full resolution";
}

TEST(SceneScaler, LoneHitchesAmongGoodFramesKeepFullResolution) {
    // A scene load or a first effect can cost some 50 ms, as the first frame's shader builds do.
    SceneScaler scaler = Warmed();
    EXPECT_FLOAT_EQ(After(scaler, 1, milliseconds(60)), 1.0f);
    for (int i = 0; i < 20; ++i) {
        After(scaler, 5, milliseconds(9));
        EXPECT_FLOAT_EQ(After(scaler, 1, milliseconds(30)), 1.0f) << "hitch " << i;
    }
    // Lower down too a lone late frame leaves the scale where it is, and the count of late frames starts afresh.
    SceneScaler lowered = Warmed(0.6f);
    lowered.Next(milliseconds(20));
    lowered.Next(milliseconds(12));
    EXPECT_FLOAT_EQ(After(lowered, 1, milliseconds(20)), 0.6f);
    EXPECT_FLOAT_EQ(After(lowered, 1, milliseconds(20)), 0.5f);
}

}  // namespace
}  // namespace app
