// End-to-end: the slingshot game played by a script with 0, 4 and 10 cars bought; the run's last trace lines
// tell where every passenger and the wagon stand once the level has been won: the passengers on the landing
// field's top and, on average, ahead of the wagon.
#include "engine/platform/prefs_store.h"
#include "engine/platform/profile.h"
#include "tests/app/trace_lines.h"
#include "tests/engine/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using coaster_test::LinesOf;
using coaster_test::ParseTrace;
using nlohmann::json;

// The landing field's top is the ground's level, y 0; the thrown wagon flies towards -x.
constexpr double FieldTop = 0;
constexpr double OnTheGround = 0.02;

class PassengerLandingE2eTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()) << "no temporary folder"; }

    coaster_test::TempFolder temp;
};

TEST_P(PassengerLandingE2eTest, AfterTheLandingEveryPassengerRestsOnTheFieldAheadOfTheWagon) {
    const int cars = GetParam();
    const std::string data = (temp.path() / "data").string();
    {
        auto profile = engine::Profile::Open(data, "sling");
        ASSERT_TRUE(profile) << profile.error();
        (*profile)->prefs().SetInt("levelKeyWagonCount", cars);
    }
    // The landing comes some 18 s in; the run stops in the 2 s of the won level's celebration.
    const std::string script = std::string(coaster_test::StartAndPullFully) +
                               "wait 3\n"
                               "tap 540 1200\n"
                               "wait 0.3\n"
                               "tap 540 1200\n"
                               "wait 30\n";
    const coaster_test::ProcessResult run =
        coaster_test::PlayScript((temp.path() / "land.txt").string(), script, data,
                                 {"--seed", "3", "--seconds", "21", "--watch", "Passenger,Wagon"});
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    const std::vector<json> trace = ParseTrace(run.out);
    ASSERT_GE(coaster_test::IndexOf(trace, "haptic", {{"haptic", "HeavyImpact"}}), 0) << "the wagon never landed";

    const std::vector<json> wagons = LinesOf(trace, "pose", {{"name", "Wagon"}});
    ASSERT_EQ(wagons.size(), 1u) << run.out.substr(0, 2000);
    const double wagonX = wagons[0]["position"][0].get<double>();
    const std::vector<json> passengers = LinesOf(trace, "pose", {{"name", "Passenger"}});
    ASSERT_EQ(passengers.size(), static_cast<std::size_t>(2 + 2 * cars));
    double sumX = 0;
    for (const json& line : passengers) {
        const json& at = line["position"];
        ASSERT_EQ(at.size(), 3u);
        EXPECT_NEAR(at[1].get<double>(), FieldTop, OnTheGround) << line.dump();
        sumX += at[0].get<double>();
    }
    EXPECT_LT(sumX / static_cast<double>(passengers.size()), wagonX - 1) << "on average ahead of the wagon";
}

INSTANTIATE_TEST_SUITE_P(Cars, PassengerLandingE2eTest, ::testing::Values(0, 4, 10),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Cars"; });

}  // namespace
