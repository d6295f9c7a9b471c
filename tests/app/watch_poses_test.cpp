// The poses the trace ends with: every live object of each watched name, in the trace's own line shape.
#include "app/watch_poses.h"

#include "engine/core/world.h"
#include "tests/app/trace_lines.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

class WatchPosesTest : public coaster_test::WorldTest {};

TEST_F(WatchPosesTest, OneLinePerLiveObjectOfEachNameWithItsWorldPosition) {
    engine::SceneObject& holder = world.CreateObject("Holder");
    holder.transform().SetPosition({10, 0, 0});
    world.CreateObject("Passenger", &holder.transform()).transform().SetLocalPosition({1, 2, 3});  // world (11, 2, 3)
    world.CreateTemplate("Passenger");                                       // not in the scene
    world.Destroy(world.CreateObject("Passenger"));                          // gone
    engine::SceneObject& resting = world.CreateObject("Passenger");
    resting.transform().SetPosition({-4, 0.5f, 6});
    resting.SetActive(false);  // still there
    world.CreateObject("Wagon").transform().SetPosition({7, 8, 9});
    // One frame runs before the poses are written, which makes the frame number 1, as the last
    // check expects.
    Frame();

    std::ostringstream out;
    // "Passenger" is asked for twice, but its two live objects must appear once each; "Nobody"
    // matches nothing and must add no line. That leaves two passengers and one wagon, three lines.
    app::WritePoses(world, {"Passenger", "Wagon", "Passenger", "Nobody"}, out);
    const std::vector<json> lines = coaster_test::ParseTrace(out.str());

    ASSERT_EQ(lines.size(), 3u) << out.str();
    // The order matters, since lines are compared by index: names in the order first asked for,
    // and within a name the parented passenger before the resting one, as they were created.
    const std::vector<std::pair<std::string, std::vector<float>>> expected = {
        {"Passenger", {11, 2, 3}}, {"Passenger", {-4, 0.5f, 6}}, {"Wagon", {7, 8, 9}}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].dump());
        EXPECT_EQ(lines[i].value("type", ""), "pose");
        EXPECT_EQ(lines[i].value("name", ""), expected[i].first);
        EXPECT_EQ(lines[i].value("frame", -1), world.time().frameCount);
        EXPECT_NEAR(lines[i].value("t", -1.0), world.time().time, 1e-6);
        ASSERT_EQ(lines[i]["position"].size(), 3u);
        // Positions pass from float through decimal text to double, so they are compared with a
        // tolerance.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(lines[i]["position"][k].get<double>(), expected[i].second[k], 1e-5);
    }
    // These ten characters, up to and including the digit 1, are checked in the raw text because a
    // parsed JSON object no longer shows which field was written first.
    EXPECT_EQ(out.str().substr(0, 10), "{\"frame\":1") << "the trace's field order";
}

}  // namespace
