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

TEST(SceneScaler, LowersAtOnceWhenLateToTheFloorAndClimbsBackOnlyAfterASecondOfRoom) {
    SceneScaler scaler;
    EXPECT_FLOAT_EQ(After(scaler, 1, milliseconds(12)), 1.0f) << "a frame within 60 fps changes nothing";
    EXPECT_FLOAT_EQ(After(scaler, 1, milliseconds(20)), 0.6f) << "straight past the scales that cost more than 1";
    EXPECT_FLOAT_EQ(After(scaler, 3, milliseconds(40)), 0.6f) << "it waits a few frames to see the change work";
    EXPECT_FLOAT_EQ(After(scaler, 100, milliseconds(40)), SceneScaler::MinScale);
    EXPECT_FLOAT_EQ(After(scaler, 59, milliseconds(2)), SceneScaler::MinScale);
    EXPECT_FLOAT_EQ(After(scaler, 2, milliseconds(2)), 0.55f);
    EXPECT_FLOAT_EQ(After(scaler, 63, milliseconds(2)), 0.6f);
    EXPECT_FLOAT_EQ(After(scaler, 63, milliseconds(2)), 1.0f) << "and past them again on the way up";
    // A frame that is neither late nor roomy starts the count of roomy frames again.
    SceneScaler steady(0.5f);
    After(steady, 50, milliseconds(2));
    steady.Next(milliseconds(10));
    EXPECT_FLOAT_EQ(After(steady, 50, milliseconds(2)), 0.5f);
    EXPECT_FLOAT_EQ(After(scaler, 100000, milliseconds(1)), 1.0f) << "never above full resolution";
}

}  // namespace
}  // namespace app
