// The play command: opens the player's profile, builds the world and runs frames headless.
#pragma once

#include "app/options.h"

namespace app {

// Exit code: 0 when the run ended normally, 1 when the built-in player found a level stuck, 2 for bad outside
// input (script, data folder, trace file, options that do not go together).
int RunGame(const Options& options);
// `coaster analytics`: prints the profile's analytics queue as JSON lines.
int PrintAnalytics(const Options& options);

}  // namespace app
