// What the end-to-end tests read from a run of the built game: its output split into lines, its trace as JSON
// objects with look-ups by type and fields, and the scripted headless run (and the sling's pull) that writes it.
#pragma once

#include "tests/app/child_process.h"
#include "tests/support/coaster_exe.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace coaster_test {

// The slingshot gesture as a script: the level started, then a drag straight down the screen, 600 pixels (past
// the 576 of a full pull) over 0.5 s, and the finger lifted.
inline constexpr const char* StartAndPullFully =
    "wait 0.5\n"
    "click StartButton\n"
    "wait 0.5\n"
    "down 540 900\n"
    "move 540 300 0.5\n"
    "up\n";

// Writes `script` to `scriptPath` and plays it headless with the player data in `dataDir`, the trace on
// standard output; `args` follow (the game, the seed, how long, what to watch).
inline ProcessResult PlayScript(const std::string& scriptPath, const std::string& script, const std::string& dataDir,
                                const std::vector<std::string>& args) {
    std::ofstream(scriptPath) << script;
    std::vector<std::string> all = {"--headless", "--script", scriptPath, "--trace", "-", "--data-dir", dataDir};
    all.insert(all.end(), args.begin(), args.end());
    return RunProcess(coaster_test::CoasterExe(), all);
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every line as JSON (a trace, or the analytics command's queue); a line that is not an object fails the test,
// named by its number, and is left out.
inline std::vector<nlohmann::json> ParseTrace(const std::string& text) {
    if (!text.empty()) {
        EXPECT_EQ(text.back(), '\n') << "the last line is cut off";
    }
    std::vector<nlohmann::json> parsed;
    int number = 0;
    for (const std::string& line : SplitLines(text)) {
        ++number;
        nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
        if (value.is_discarded() || !value.is_object()) {
            ADD_FAILURE() << "line " << number << " is not a JSON object: " << line;
            continue;
        }
        parsed.push_back(std::move(value));
    }
    return parsed;
}

// A line of `type` that carries every one of `fields` with the same value.
inline bool Matches(const nlohmann::json& line, std::string_view type, const nlohmann::json& fields) {
    if (line.value("type", "") != type) return false;
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        if (!line.contains(field.key()) || line[field.key()] != field.value()) return false;
    }
    return true;
}

// The matching lines, as their indices in the trace.
inline std::vector<int> IndicesOf(const std::vector<nlohmann::json>& trace, std::string_view type,
                                  const nlohmann::json& fields = nlohmann::json::object()) {
    std::vector<int> found;
    for (int i = 0; i < static_cast<int>(trace.size()); ++i) {
        if (Matches(trace[static_cast<std::size_t>(i)], type, fields)) found.push_back(i);
    }
    return found;
}

// The first matching line at or after `from`; -1 when there is none.
inline int IndexOf(const std::vector<nlohmann::json>& trace, std::string_view type,
                   const nlohmann::json& fields = nlohmann::json::object(), int from = 0) {
    for (int i = from; i < static_cast<int>(trace.size()); ++i) {
        if (Matches(trace[static_cast<std::size_t>(i)], type, fields)) return i;
    }
    return -1;
}

inline int Count(const std::vector<nlohmann::json>& trace, std::string_view type,
                 const nlohmann::json& fields = nlohmann::json::object()) {
    int count = 0;
    for (const nlohmann::json& line : trace) count += Matches(line, type, fields) ? 1 : 0;
    return count;
}

// The matching lines themselves, in trace order.
inline std::vector<nlohmann::json> LinesOf(const std::vector<nlohmann::json>& trace, std::string_view type,
                                           const nlohmann::json& fields = nlohmann::json::object()) {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& line : trace) {
        if (Matches(line, type, fields)) found.push_back(line);
    }
    return found;
}

// The game time and the frame of line `index`.
inline double TimeOf(const std::vector<nlohmann::json>& trace, int index) {
    return trace[static_cast<std::size_t>(index)].value("t", -1.0);
}
inline long FrameOf(const std::vector<nlohmann::json>& trace, int index) {
    return trace[static_cast<std::size_t>(index)].value("frame", -1L);
}

// The progression events, as "Start Level 0", "Complete Level 0", ... in trace order.
inline std::vector<std::string> Progression(const std::vector<nlohmann::json>& trace) {
    std::vector<std::string> events;
    for (const nlohmann::json& line : LinesOf(trace, "analytics")) {
        events.push_back(line.value("status", "") + " " + line.value("name", ""));
    }
    return events;
}

}  // namespace coaster_test
