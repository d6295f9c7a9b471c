// A fresh world for each test, with the class-wide player data, analytics queue and callback lists reset around it.
#pragma once

#include "data/data_manager.h"
#include "engine/core/world.h"
#include "engine/platform/analytics.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/social_sdk.h"
#include "engine/core/touch_state.h"

#include <gtest/gtest.h>

namespace coaster_test {

inline void ResetClassWideState() {
    engine::PlayerPrefs::ResetDefaultStore();
    engine::Analytics::Reset();
    engine::SocialSdk::Reset();
    DataManager::OnCurrencyUpdate.Clear();
    DataManager::OnLevelUpdate.Clear();
}

// Resets on both sides of a test; as the first member it outlives the world, so the world's own teardown
// still sees the test's state and the next test sees none of it.
struct ClassWideReset {
    ClassWideReset() { ResetClassWideState(); }
    ~ClassWideReset() { ResetClassWideState(); }
    ClassWideReset(const ClassWideReset&) = delete;
    ClassWideReset& operator=(const ClassWideReset&) = delete;
};

class WorldTest : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 60;

    // One frame as the window run makes it: the touch list moves on, this frame's input is fed, then the frame.
    template <class Input>
    void Frame(Input&& input) {
        world.touches().BeginFrame();
        input(world.touches());
        world.Frame(FrameTime);
    }
    void Frame() {
        Frame([](engine::TouchState&) {});
    }

    ClassWideReset reset;
    engine::World world;
};

}  // namespace coaster_test
