/*
 * Gives each frame its length and sleeps until the frame is due; a real clock measures from the
 * begin time stored by the previous Next, so Next has to see every frame.
 */
#include "app/frame_clock.h"

#include <algorithm>
#include <thread>

namespace app {

float FrameClock::Next(TimePoint begin) {
    if (fixedSeconds) return *fixedSeconds;
    const std::optional<TimePoint> previous = previousBegin;
    previousBegin = begin;
    if (!previous) return 1.0f / static_cast<float>(DefaultFrameRate);
    const std::chrono::duration<float> measured = begin - *previous;
    return std::clamp(measured.count(), 0.0f, MaxFrameSeconds);
}

void FrameClock::Pace(TimePoint begin, int targetFrameRate) const {
    if (fixedSeconds) return;
    // Zero would divide by zero below, so it takes the default as negative rates do.
    const int cap = targetFrameRate > 0 ? targetFrameRate : DefaultFrameRate;
    const auto period =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / cap));
    std::this_thread::sleep_until(begin + period);
}

}  // namespace app
