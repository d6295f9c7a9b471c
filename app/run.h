// The play command: opens the player's profile, builds the world and its window (or none), picks the run's
// input and clock, and hands them to the run loop.
#pragma once

#include "app/options.h"

namespace app {

// Exit code: 0 when the run ended normally, 1 when the built-in player found a level stuck, 2 for bad outside
// input (a missing or broken upgrade asset, script, data folder, trace file, screenshot file, options that do
// not go together) or a renderer that cannot start. With --soak it runs the soak input headless.
int RunGame(const Options& options);
// `coaster analytics`: prints the profile's analytics queue as JSON lines.
int PrintAnalytics(const Options& options);

// The game time at which a run stops: --seconds when given; else never (-1) for a source that ends the run by
// itself (a script, the built-in player, a window); else the headless default of 10 s.
double StopTime(const Options& options, bool sourceEndsRun);

}  // namespace app
