// A watched label traces its text while shown, once per change; other labels say nothing.
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<nlohmann::json> TextLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json parsed = nlohmann::json::parse(line);
        if (parsed["type"] == "text") lines.push_back(std::move(parsed));
    }
    return lines;
}

TEST(TextWatch, AWatchedLabelTracesEachNewTextWhileShown) {
    std::ostringstream out;
    engine::World world;
    const engine::Trace::Binding trace(out, &world.time());
    world.Watch({"Reason"});
    engine::SceneObject& page = world.CreateObject("Page");
    auto& reason = world.CreateObject("Reason", &page.transform()).AddComponent<engine::Text>();
    auto& other = world.CreateObject("Other", &page.transform()).AddComponent<engine::Text>();
    reason.text = "So close";
    other.text = "unwatched";
    world.Frame(0.1f);
    world.Frame(0.1f);  // unchanged: nothing more

    reason.text = "Pull";
    reason.text = "Pull harder!";  // two writes in a frame: the frame's last one
    other.text = "still unwatched";
    world.Frame(0.1f);

    page.SetActive(false);
    reason.text = "Pull straight down!";
    world.Frame(0.1f);  // hidden: not yet
    page.SetActive(true);
    world.Frame(0.1f);

    const std::vector<nlohmann::json> lines = TextLines(out.str());
    ASSERT_EQ(lines.size(), 3u) << out.str();
    // Each in the frame it was written in (or shown in), counted from 1.
    EXPECT_EQ(lines[0]["name"], "Reason");
    EXPECT_EQ(lines[0]["text"], "So close");
    EXPECT_EQ(lines[0]["frame"], 1);
    EXPECT_EQ(lines[1]["text"], "Pull harder!");
    EXPECT_EQ(lines[1]["frame"], 3);
    EXPECT_EQ(lines[2]["text"], "Pull straight down!");
    EXPECT_EQ(lines[2]["frame"], 5);
}

}  // namespace
