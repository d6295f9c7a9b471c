// End-to-end: the kick-and-fall game played by a script, from the start button to the scene's reload.
#include "tests/app/child_process.h"
#include "tests/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class KickE2eTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()) << "no temporary folder"; }

    coaster_test::ProcessResult Play(const std::string& script, int seed) const {
        const std::string scriptPath = (temp.path() / "kick.txt").string();
        std::ofstream(scriptPath) << script;
        return coaster_test::RunProcess(COASTER_EXE, {"--game", "kick", "--headless", "--script", scriptPath, "--trace",
                                                      "-", "--data-dir", (temp.path() / "data").string(), "--seed",
                                                      std::to_string(seed), "--seconds", "30"});
    }

    coaster_test::TempFolder temp;
};

TEST_F(KickE2eTest, ScriptPlaysOneLevelToItsEndAndTheSceneReloads) {
    const coaster_test::ProcessResult run = Play(
        "wait 0.5\n"
        "click StartButton\n"
        "wait 1.5\n"
        "tap 540 1200\n"
        "wait 0.7\n"
        "tap 540 1200\n"
        "wait 0.7\n"
        "tap 540 1200\n",
        7);
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    // The rival's timed decisions are developer lines at error level; nothing else may be reported.
    for (const std::string& line : Lines(run.err)) {
        EXPECT_TRUE(line == "coaster: error: mfemfpmfep" || line == "coaster: info: rise again") << line;
    }

    std::vector<json> analytics;
    std::vector<json> scenes;
    std::vector<json> haptics;
    for (const std::string& line : Lines(run.out)) {
        const json value = json::parse(line, nullptr, false);
        ASSERT_FALSE(value.is_discarded()) << line;
        const std::string type = value.value("type", "");
        if (type == "analytics") analytics.push_back(value);
        if (type == "scene") scenes.push_back(value);
        if (type == "haptic") haptics.push_back(value);
    }
    ASSERT_EQ(analytics.size(), 2u) << run.out.substr(0, 4000);
    EXPECT_EQ(analytics[0].value("status", ""), "Start");
    EXPECT_EQ(analytics[0].value("name", ""), "Level 0");
    const std::string result = analytics[1].value("status", "");
    EXPECT_TRUE(result == "Complete" || result == "Fail") << result;
    EXPECT_EQ(analytics[1].value("name", ""), "Level 0");
    const double endedAt = analytics[1].value("t", 0.0);
    EXPECT_GT(endedAt - analytics[0].value("t", 0.0), 3) << "the flight takes a few seconds";
    EXPECT_LT(endedAt, 25);

    ASSERT_EQ(scenes.size(), 2u) << "the load and one reload";
    EXPECT_EQ(scenes[1].value("name", ""), "GameScene");
    EXPECT_DOUBLE_EQ(scenes[1].value("t", 0.0), endedAt) << "reloaded as the result is recorded";
    ASSERT_FALSE(haptics.empty()) << "the landing is felt";
    EXPECT_EQ(haptics[0].value("haptic", ""), "LightImpact");
}

}  // namespace
