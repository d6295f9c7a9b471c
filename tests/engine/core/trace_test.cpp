/*
 * Binds a trace to a string stream and the world's clock, then checks that activity changes of
 * watched objects and log errors come out as lines of JSON.
 */
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <vector>

namespace {

std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    // Parses every line on its own; one that is not complete JSON throws and fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(TraceLines, CarryFrameAndTimeAndFollowWatchedObjectsOnly) {
    std::ostringstream out;
    engine::World world;
    const engine::Trace::Binding trace(out, &world.time());
    // Watching goes by name and may precede the object's creation.
    world.Watch({"Page"});
    engine::SceneObject& root = world.CreateObject("Root");
    engine::SceneObject& page = world.CreateObject("Page", &root.transform());
    engine::SceneObject& other = world.CreateObject("Other");
    for (int i = 0; i < 3; ++i) world.Frame(0.5f);

    root.SetActive(false);  // the page goes inactive through its parent
    other.SetActive(false);
    page.SetActive(false);  // no change in the hierarchy: nothing to say
    // Writes nothing yet, because Page is still switched off itself; the line comes with the next
    // call.
    root.SetActive(true);
    page.SetActive(true);
    {
        const engine::Log::Quiet quiet;
        engine::Log::Error("bad \xff byte");  // invalid UTF-8 must not break the line
    }

    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 3u) << out.str();
    // Three frames of 0.5 s give frame 3 and time 1.5.
    EXPECT_EQ(lines[0], (nlohmann::json{{"frame", 3}, {"t", 1.5}, {"type", "active"}, {"name", "Page"}, {"active", false}}));
    EXPECT_EQ(lines[1]["active"], true);
    EXPECT_EQ(lines[2]["type"], "log");
    EXPECT_EQ(lines[2]["level"], "error");
}

}  // namespace
