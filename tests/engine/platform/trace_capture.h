// Collects the trace while it lives, so a test can read the lines of one type (log errors, prefs writes, ...).
#pragma once

#include "engine/core/trace.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace coaster_test {

class TraceCapture {
public:
    TraceCapture() : binding(out, nullptr) {}

    std::vector<nlohmann::json> Lines(std::string_view type) const {
        std::vector<nlohmann::json> found;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) {
            nlohmann::json parsed = nlohmann::json::parse(line);
            if (parsed.value("type", "") == type) found.push_back(parsed);
        }
        return found;
    }

    std::vector<std::string> ErrorTexts() const {
        std::vector<std::string> texts;
        for (const auto& line : Lines("log")) {
            if (line.value("level", "") == "error") texts.push_back(line.value("text", ""));
        }
        return texts;
    }

private:
    std::ostringstream out;
    engine::Trace::Binding binding;
};

}  // namespace coaster_test
