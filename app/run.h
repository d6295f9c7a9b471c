// The play command: opens the player's profile, builds the world and runs its frames in a window or headless.
#pragma once

#include "app/options.h"
#include "app/script_player.h"

namespace engine {
class World;
}

namespace app {

// Exit code: 0 when the run ended normally, 1 when the built-in player found a level stuck, 2 for bad outside
// input (a missing or broken upgrade asset, script, data folder, trace file, screenshot file, options that do
// not go together) or a renderer that cannot start. With --soak it runs the soak input headless.
int RunGame(const Options& options);
// `coaster analytics`: prints the profile's analytics queue as JSON lines.
int PrintAnalytics(const Options& options);

// ---- shared by the headless and the window loops ----

// The game time at which a run stops: --seconds when given; else never by time (-1) for a scripted run (the
// script's end stops it) and a window run (the player closes it); else the headless default of 10 s.
double StopTime(const Options& options, bool scripted, bool windowRun);
// Whether a run that stops at `stopAt` has another frame to play.
bool TimeLeft(const engine::World& world, double stopAt);
// The script's `click NAME`, played by the UI's pointer dispatch at the start of the next frame, like a tap.
ClickFn UiClick(engine::World& world);

enum class ScriptInput { Play, Stop, Failed };
// Feeds this frame's script input to the world's touches (the script moves the touch list on). Stop: the script
// has finished and no --seconds keeps the run going. Failed: the script's message has been printed.
ScriptInput PlayScriptFrame(ScriptPlayer& script, const Options& options, float frameSeconds, engine::World& world,
                            const ClickFn& click);

}  // namespace app
