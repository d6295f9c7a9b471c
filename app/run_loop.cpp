/*
 * Drives a run frame by frame. Step takes the frame's length from the clock, lets the input feed
 * it, advances the world, then mixes the sound and presents the picture. Once a stop is noted,
 * Step keeps returning false. Finish comes after the last frame and settles the exit code.
 */
#include "app/run_loop.h"

#include "app/audio_output.h"
#include "app/frame_view.h"
#include "app/input_source.h"
#include "engine/core/world.h"

#include <iostream>

namespace app {

RunLoop::RunLoop(engine::World& world, InputSource& input, FrameClock clock, double stopAt, AudioOutput* audio,
                 FrameView* view)
    : world(world), input(input), clock(clock), stopAt(stopAt), audio(audio), view(view) {}

bool RunLoop::Step() {
    if (stopped) return false;
    const auto begin = std::chrono::steady_clock::now();
    const float frameSeconds = clock.Next(begin);
    // Tested before the frame, so the last frame may carry the world's time past stopAt.
    if (stopAt >= 0 && static_cast<double>(world.time().time) >= stopAt) {
        input.TimeUp();
        stopped = true;
        return false;
    }
    if (input.Next(frameSeconds, world) == InputSource::Feed::Stop) {
        stopped = true;
        return false;
    }
    world.Frame(frameSeconds);
    if (audio) audio->Frame(frameSeconds);
    if (view) view->Present();
    // Taken before Pace, so time spent on pacing does not count as cost.
    const auto cost = std::chrono::steady_clock::now() - begin;
    if (measure) stats.Add(cost);
    if (view) view->FrameCost(cost);
    clock.Pace(begin, world.device().targetFrameRate);
    return true;
}

int RunLoop::Finish(const std::string& screenshotFile) {
    stopped = true;
    int exitCode = input.exitCode();
    // A non-zero code from the input wins: no screenshot is tried then.
    if (exitCode == 0 && view && !screenshotFile.empty() && !view->WriteScreenshot(screenshotFile)) exitCode = 2;
    if (measure) {
        stats.Print(std::cerr);
        if (view) {
            const engine::RenderCounts counts = view->counts();
            std::cerr << "draw calls " << counts.drawCalls << ", instances " << counts.instances << ", scene scale "
                      << view->sceneScale() << '\n';
        }
    }
    return exitCode;
}

}  // namespace app
