#include "app/autoplay_report.h"

#include <cmath>
#include <cstdio>

namespace app {

std::string_view OutcomeWord(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::Complete: return "complete";
        case LevelOutcome::Failed: return "failed";
        case LevelOutcome::Stuck: return "stuck";
    }
    return "stuck";
}

std::string FormatLevelLine(const LevelReport& report) {
    // A clock that went wrong still prints a number a reader can parse.
    const double seconds = std::isfinite(report.seconds) ? report.seconds : 0.0;
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", seconds);
    return "level " + std::to_string(report.level) + ": " + std::string(OutcomeWord(report.outcome)) + ", coins " +
           std::to_string(report.coins) + ", " + time + " s";
}

}  // namespace app
