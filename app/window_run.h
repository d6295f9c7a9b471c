// The window run's loop: real touches (or a script), one world frame drawn and shown per step, the frame pacing,
// and what a run leaves at its end (--screenshot, --stats).
#pragma once

#include "app/frame_stats.h"
#include "app/options.h"
#include "app/script_player.h"
#include "engine/platform/sdl_touch_input.h"

#include <glm/vec2.hpp>

#include <chrono>
#include <optional>

namespace engine {
class Renderer;
class Window;
class World;
}  // namespace engine

namespace app {

class AudioOutput;

// Frame time: with a script, a fixed 1 / --fps (the frames of the headless run, so a script and its screenshot
// are reproducible); without, the real time of the previous frame, at most MaxFrameSeconds so a stall does not
// make the physics jump. Pacing: interactive runs sleep to the cap of world.device().targetFrameRate (-1: 60)
// whether or not vsync holds them; a scripted run is a recording and never sleeps.
// The run stops when --seconds of game time have passed, when the script has finished (unless --seconds was
// given), when the window is closed, or when the script fails (exit 2).
class WindowRun {
public:
    static constexpr float MaxFrameSeconds = 0.1f;
    static constexpr int DefaultFrameRate = 60;

    // Sets the world's screen to the window's and hooks the renderer into the world's frames (until destroyed).
    // Call before the scene loads, so the scene sees its real screen from the start.
    WindowRun(const Options& options, engine::World& world, engine::Window& window, engine::Renderer& renderer,
              ScriptPlayer* script, AudioOutput* audio = nullptr);
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // One frame: input (SDL events, or the script), the world's frame drawn, the buffers swapped, the pacing
    // sleep. False, with no frame run, once the run has stopped.
    bool Step();
    // Writes --screenshot, prints --stats; returns the exit code (0, or 2 for a failed script or screenshot).
    int Finish();

    // Tests drive real events at a frame time of their choosing: a fixed frame time and no pacing sleep.
    void FixFrameTime(float seconds) { fixedFrameSeconds = seconds; }
    const engine::SdlTouchInput& input() const { return touchInput; }

private:
    float NextFrameSeconds(std::chrono::steady_clock::time_point begin);
    // False when the window was closed.
    bool PollEvents();
    void Resized();
    void Pace(std::chrono::steady_clock::time_point begin) const;
    bool WriteScreenshot() const;

    const Options& options;
    engine::World& world;
    engine::Window& window;
    engine::Renderer& renderer;
    ScriptPlayer* script;
    AudioOutput* audio;
    const ClickFn click;
    const double stopAt;
    engine::SdlTouchInput touchInput;
    glm::ivec2 viewport;
    std::optional<float> fixedFrameSeconds;
    std::optional<std::chrono::steady_clock::time_point> previousBegin;
    FrameStats stats;
    bool stopped = false;
    int exitCode = 0;
};

}  // namespace app
