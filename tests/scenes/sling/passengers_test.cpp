// The passengers' look during the ride: a cheer from the first tap that grows with the taps.
#include "scenes/sling/passengers.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "ride/npc.h"
#include "tests/world_fixture.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class PassengersTest : public coaster_test::WorldTest {};

TEST_F(PassengersTest, TheyCheerFromTheFirstTapAndHigherWithMoreTaps) {
    struct Level {
        int taps;
        const char* state;
        float armsAbove;  // degrees the arms swing out to at least, at their highest
    };
    // "Input" is a tenth a tap; each level is held for a second while the left arm's highest swing is read.
    const Level levels[] = {{0, "Idle", 0},         {1, "Cheer", 90},       {4, "Cheer", 90},
                            {5, "Excited", 145},    {9, "Thrilled", 165},   {10, "Thrilled", 165}};
    for (const engine::Ref<Npc>& kind : scenes::BuildPassengerTemplates(world)) {
        Npc& npc = world.Clone(*kind);
        EXPECT_EQ(npc.sceneObject().name(), "Passenger");
        Frame();
        engine::Animator& animator = *npc.animator();
        const engine::Transform* arm = npc.transform().Find("Body/ArmL");
        ASSERT_NE(arm, nullptr);
        for (const Level& level : levels) {
            SCOPED_TRACE(std::to_string(level.taps) + " taps");
            animator.SetFloat("Input", static_cast<float>(level.taps) * 0.1f);
            float highest = 0;
            for (int frame = 0; frame < 60; ++frame) {
                Frame();
                highest = std::max(highest, glm::degrees(glm::angle(arm->localRotation())));
            }
            EXPECT_EQ(animator.currentStateName(), level.state);
            EXPECT_GT(highest, level.armsAbove);
            if (level.taps == 0) {
                EXPECT_LT(highest, 20) << "at rest before any tap";
            }
        }
    }
}

}  // namespace
