// A script as a run's input: plays its touches and clicks frame by frame and ends the run at its end.
#pragma once

#include "app/input_source.h"
#include "app/script_player.h"

namespace app {

// The script's `click NAME` is played by the UI's pointer dispatch at the start of the next frame, like a tap.
// A failing command prints its message and ends the run with exit code 2. Once the script has finished the run
// stops, unless `runsOn` (--seconds given): then the frames go on with the touches left as they are.
class ScriptInput final : public InputSource {
public:
    ScriptInput(ScriptPlayer player, engine::World& world, bool runsOn);

    Feed Next(float frameSeconds, engine::World& world) override;
    bool EndsByItself() const override { return true; }
    int exitCode() const override { return failed ? 2 : 0; }

private:
    ScriptPlayer player;
    const ClickFn click;
    const bool runsOn;
    bool failed = false;
};

}  // namespace app
