/*
 * Drives the windowed game one frame per Step: it chooses the frame time, takes input, runs the
 * world's frame, then sound, buffer swap and pacing sleep. A time limit, a closed window or the
 * script's end sets a flag that makes later Steps return at once. Finish comes after the last Step
 * and turns what is left into output and an exit code.
 */
#include "app/window_run.h"

#include "app/audio_output.h"
#include "app/run.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

namespace app {

WindowRun::WindowRun(const Options& options, engine::World& world, engine::Window& window, engine::Renderer& renderer,
                     ScriptPlayer* script, AudioOutput* audio)
    : options(options),
      world(world),
      window(window),
      renderer(renderer),
      script(script),
      audio(audio),
      click(UiClick(world)),
      stopAt(StopTime(options, script != nullptr, true)),
      viewport(window.drawableSize()) {
    touchInput.SetWindowId(window.id());
    Resized();
    // The hook captures this object and reads viewport at each draw, so a resize needs no new
    // hook.
    world.SetRenderer([this] { this->renderer.Draw(this->world, viewport); });
}

// The hook points into this object and must not outlive it.
WindowRun::~WindowRun() { world.SetRenderer({}); }

bool WindowRun::Step() {
    if (stopped) return false;
    // Taken before any work, since the frame time, the statistics and the pacing are all measured
    // from this moment.
    const auto begin = std::chrono::steady_clock::now();
    const float frameSeconds = NextFrameSeconds(begin);
    // Checked before input, so a run that is out of time takes no more events and leaves the touch
    // list alone.
    if (!TimeLeft(world, stopAt)) {
        stopped = true;
        return false;
    }
    // Without a script the touch list moves on before this frame's events; a script moves it on itself.
    if (!script) touchInput.BeginFrame(world.touches());
    if (!PollEvents()) {
        stopped = true;
        return false;
    }
    if (script) {
        const ScriptInput input = PlayScriptFrame(*script, options, frameSeconds, world, click);
        // Returns before the world's frame: the call that finds the script finished or failed
        // draws nothing.
        if (input != ScriptInput::Play) {
            stopped = true;
            if (input == ScriptInput::Failed) exitCode = 2;
            return false;
        }
    }
    world.Frame(frameSeconds);
    if (audio) audio->Frame(frameSeconds);
    window.Swap();
    window.ApplyDevice(world.device());
    // Measured after the swap but before the pacing sleep, so the sleep does not count as frame
    // cost.
    if (options.stats) stats.Add(std::chrono::steady_clock::now() - begin);
    Pace(begin);
    return true;
}

// A failed script returns its code before any screenshot or statistics, and a failed screenshot
// returns before the statistics.
int WindowRun::Finish() {
    stopped = true;
    if (exitCode != 0) return exitCode;
    if (!options.screenshotFile.empty() && !WriteScreenshot()) return 2;
    if (options.stats) {
        stats.Print(std::cerr);
        const engine::RenderCounts counts = renderer.counts();
        std::cerr << "draw calls " << counts.drawCalls << ", instances " << counts.instances << '\n';
    }
    return 0;
}

float WindowRun::NextFrameSeconds(std::chrono::steady_clock::time_point begin) {
    // Copied before the field is overwritten, as the measurement below needs the older time.
    const std::optional<std::chrono::steady_clock::time_point> previous = previousBegin;
    previousBegin = begin;
    // A fixed frame time takes precedence over the script's rate as well as over the clock.
    if (fixedFrameSeconds) return *fixedFrameSeconds;
    if (script) return 1.0f / static_cast<float>(options.fps);
    // The first frame has no previous one to measure: it counts as one frame at the cap.
    if (!previous) return 1.0f / static_cast<float>(DefaultFrameRate);
    const std::chrono::duration<float> measured = begin - *previous;
    // A stall of 0.25 s counts as 0.1 s, so game time falls behind real time instead of catching
    // up.
    return std::clamp(measured.count(), 0.0f, MaxFrameSeconds);
}

bool WindowRun::PollEvents() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == window.id() &&
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            Resized();
        }
        // While a script plays, it alone drives the touches.
        if (!script) touchInput.Handle(event, world.touches());
    }
    return open;
}

void WindowRun::Resized() {
    viewport = window.drawableSize();
    // Must come before SetScreen below, which reads the world's screen size back.
    world.SetScreenSize(window.gameScreen());
    touchInput.SetScreen(window.pointSize(), world.screenSize());
}

void WindowRun::Pace(std::chrono::steady_clock::time_point begin) const {
    if (script || fixedFrameSeconds) return;
    const int target = world.device().targetFrameRate;
    // Zero or a negative target means the default of 60.
    const int cap = target > 0 ? target : DefaultFrameRate;
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / cap));
    // Sleeping until a point in time takes the work already done into account: at 60 fps, 5 ms of
    // work leaves about 11.7 ms. If that point has passed, there is no wait.
    std::this_thread::sleep_until(begin + period);
}

bool WindowRun::WriteScreenshot() const {
    // The world as it stands, drawn once more into the back buffer and read before anything swaps it away.
    renderer.Draw(world, viewport);
    const engine::Texture frame = renderer.ReadFrame(viewport);
    std::string error;
    if (!frame.SavePng(options.screenshotFile, error)) {
        // The texture's message names the file itself; here the option leads and the file is named once.
        std::string_view reason = error;
        const std::string named = "'" + options.screenshotFile + "': ";
        // Each prefix is cut only if present, so other messages pass whole. With the file
        // shot.png, "'shot.png': cannot write: disk full" becomes "disk full". The view points
        // into error, which must stay unchanged until the message is printed.
        if (reason.starts_with(named)) reason.remove_prefix(named.size());
        if (reason.starts_with("cannot write: ")) reason.remove_prefix(std::string_view("cannot write: ").size());
        std::cerr << "coaster: --screenshot: cannot write '" << options.screenshotFile << "': " << reason << '\n';
        return false;
    }
    return true;
}

}  // namespace app
