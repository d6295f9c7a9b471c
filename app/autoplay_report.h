// The built-in player's report: one line per level on standard output.
#pragma once

#include <string>
#include <string_view>

namespace app {

enum class LevelOutcome { Complete, Failed, Stuck };

struct LevelReport {
    int level = 1;        // as the player sees it: the first level is 1
    LevelOutcome outcome = LevelOutcome::Complete;
    int coins = 0;        // the currency once the level's coins have arrived (on the end page)
    double seconds = 0;   // game time from the scene load to the level's end
};

// "complete", "failed" or "stuck".
std::string_view OutcomeWord(LevelOutcome outcome);

// "level 3: complete, coins 28, 21.4 s": seconds with one decimal, no line end.
std::string FormatLevelLine(const LevelReport& report);

}  // namespace app
