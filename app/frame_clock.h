// A run's frame time: fixed, or the real time of the previous frame with the pacing sleep.
#pragma once

#include <chrono>
#include <optional>

namespace app {

// Fixed: every frame is the same given time and nothing sleeps (headless runs, scripted window runs and tests,
// whose frames must be reproducible). Real: the time since the previous frame began, at most MaxFrameSeconds so a
// stall does not make the physics jump (the first frame counts as one at the default rate), and a sleep to the
// device's frame-rate cap (-1: the default rate) whether or not vsync holds the frames.
class FrameClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    static constexpr float MaxFrameSeconds = 0.1f;
    static constexpr int DefaultFrameRate = 60;

    static FrameClock Fixed(float seconds) { return FrameClock(seconds); }
    static FrameClock Real() { return FrameClock(std::nullopt); }

    // The time of the frame that begins now.
    float Next(TimePoint begin);
    // Sleeps out the rest of the frame that began at `begin` (a real clock only).
    void Pace(TimePoint begin, int targetFrameRate) const;

private:
    explicit FrameClock(std::optional<float> fixed) : fixedSeconds(fixed) {}

    std::optional<float> fixedSeconds;
    std::optional<TimePoint> previousBegin;
};

}  // namespace app
