// The one frame loop of every run, headless or in a window: the input source feeds the frame, the world runs
// it, the sound mixes it, the window (if any) shows it, the clock times and paces it.
#pragma once

#include "app/frame_clock.h"
#include "app/frame_stats.h"

#include <string>

namespace engine {
class World;
}

namespace app {

class AudioOutput;
class FrameView;
class InputSource;

// The run stops before a frame once `stopAt` seconds of game time have passed (never when negative), or when
// the source says so.
class RunLoop {
public:
    RunLoop(engine::World& world, InputSource& input, FrameClock clock, double stopAt, AudioOutput* audio = nullptr,
            FrameView* view = nullptr);

    // One frame; false, with no frame run, once the run has stopped.
    bool Step();
    void Run() {
        while (Step()) {
        }
    }

    // Frame costs (--stats) are measured only when asked for, and printed by Finish.
    void MeasureFrames() { measure = true; }
    // What the run leaves at its end: the screenshot (a window run that ended well), the frame costs; returns
    // the exit code: the source's, or 2 for a screenshot that cannot be written.
    int Finish(const std::string& screenshotFile);

private:
    engine::World& world;
    InputSource& input;
    FrameClock clock;
    const double stopAt;
    AudioOutput* const audio;
    FrameView* const view;
    FrameStats stats;
    bool measure = false;
    bool stopped = false;
};

}  // namespace app
