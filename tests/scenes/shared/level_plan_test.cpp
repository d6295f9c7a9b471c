// Which level asset a level plays: the shipped ones in turn, a round harder after the last; a missing or broken
// asset is one message and a plain level.
#include "scenes/shared/level_plan.h"

#include "tests/engine/platform/temp_folder.h"
#include "tests/engine/platform/trace_capture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Asks for the plan of a level number and checks which asset and round come back, first with the
// shipped assets and then with a temporary folder that is empty or holds a cut-off file. Failures
// never throw here: they show as one traced error and a plan with default values.
TEST(LevelPlanTest, TheShippedAssetsArePlayedInTurnAndEveryFifthIsAChestLevel) {
    struct Case {
        int level;
        int number;
        int round;
    };
    // Ten assets are shipped, so level 23 plays number 23 % 10 = 3 in round 23 / 10 = 2.
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{9, 9, 0}, Case{10, 0, 1}, Case{23, 3, 2}}) {
        const scenes::LevelPlan plan = scenes::LoadLevelPlan(c.level);
        EXPECT_EQ(plan.asset.LevelNumber, c.number) << c.level;
        EXPECT_EQ(plan.round, c.round) << c.level;
    }
    // Two full rounds, so the chest levels 4, 9, 14 and 19 also show that the pattern holds after
    // the wrap.
    for (int level = 0; level < 20; ++level) {
        EXPECT_EQ(scenes::LoadLevelPlan(level).asset.IsChest, level % 5 == 4) << "level " << level + 1;
    }
    // Neighbouring levels differ in their cubes.
    for (int level = 0; level + 1 < 10; ++level) {
        const LevelBase a = scenes::LoadLevelPlan(level).asset;
        const LevelBase b = scenes::LoadLevelPlan(level + 1).asset;
        EXPECT_TRUE(a.CubeColor != b.CubeColor || a.CubeSize != b.CubeSize) << level;
    }
}

TEST(LevelPlanTest, AMissingOrBrokenAssetIsOneClearMessageAndAPlainLevel) {
    const coaster_test::TempFolder folder;
    // The folder exists but is empty, so the missing thing is the asset itself.
    std::filesystem::create_directories(folder.path() / "levels");
    {
        // Each block has a capture of its own, so it counts only its own messages.
        const coaster_test::TraceCapture trace;
        const scenes::LevelPlan plan = scenes::LoadLevelPlan(3, folder.path());
        ASSERT_EQ(trace.ErrorTexts().size(), 1u);
        // Level 3 was asked for, yet the message names number 0, the asset the plan turns to when
        // the folder holds none.
        EXPECT_NE(trace.ErrorTexts()[0].find("Level 0.json"), std::string::npos) << trace.ErrorTexts()[0];
        EXPECT_EQ(plan.asset.CubeSize, 1);
        EXPECT_EQ(plan.asset.FieldOfView, 60);
    }
    // The temporary stream closes at the end of this statement, so the unfinished JSON is on disk
    // before it is read.
    std::ofstream(folder.path() / "levels" / "Level 0.json") << "{ \"LevelNumber\": 0, ";
    // Kept assets report a broken file at every plan, as a fresh read does.
    scenes::LevelAssets kept(folder.path());
    // The second pass shows that a failed read isn't kept as a silent plain level.
    for (int time = 0; time < 2; ++time) {
        const coaster_test::TraceCapture trace;
        EXPECT_EQ(kept.Plan(0).asset.FieldOfView, 60);
        ASSERT_EQ(trace.ErrorTexts().size(), 1u) << "plan " << time;
        EXPECT_NE(trace.ErrorTexts()[0].find("Level 0.json"), std::string::npos) << trace.ErrorTexts()[0];
    }
    {
        const coaster_test::TraceCapture trace;
        const scenes::LevelPlan plan = scenes::LoadLevelPlan(0, folder.path());
        ASSERT_EQ(trace.ErrorTexts().size(), 1u);
        EXPECT_NE(trace.ErrorTexts()[0].find("Level 0.json"), std::string::npos) << trace.ErrorTexts()[0];
        EXPECT_FALSE(plan.asset.IsChest);
        EXPECT_EQ(plan.asset.FieldOfView, 60);
    }
}

}  // namespace
