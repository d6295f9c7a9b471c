#include "app/scene_scaler.h"

#include <algorithm>

namespace app {

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr double Budget = 1000.0 / 60.0;
// Above this a frame is late enough to act on: a margin under the budget, since a software rasteriser's frame
// time jumps with what is on screen.
constexpr double Late = 0.8 * Budget;
// Late frames in a row before the scale drops: a lone late frame is a hitch (the first frame's shader builds, a
// scene load), not a load that a lower resolution would lighten.
constexpr int LateFramesToShrink = 2;
// Below this for a second, there is room for more pixels (an eighth more of them costs well under the gap).
constexpr double Roomy = 0.5 * Budget;
constexpr int RoomyFramesToGrow = 60;
constexpr float Down = 0.1f;
constexpr float Up = 0.05f;
// Below 1 the scene is stretched over the window, which costs about what its pixels between this scale and 1
// do: the scales in between cost more than 1 itself, so the scale jumps across them both ways.
constexpr float HighestStretched = 0.6f;

}  // namespace

float SceneScaler::Next(std::chrono::nanoseconds cost) {
    const double milliseconds = std::chrono::duration_cast<Milliseconds>(cost).count();
    if (settle > 0) {
        --settle;
        return current;
    }
    if (milliseconds > Late && current > MinScale) {
        roomyFrames = 0;
        if (++lateFrames < LateFramesToShrink) return current;
        // The cost of the scene goes with its pixels, the square of the scale.
        current = current >= 1 ? HighestStretched : std::max(MinScale, current - Down);
        lateFrames = 0;
        settle = 3;
        return current;
    }
    lateFrames = 0;
    if (milliseconds < Roomy && current < 1) {
        if (++roomyFrames >= RoomyFramesToGrow) {
            // (With a little room for the rounding of the steps.)
            current = current + Up > HighestStretched + 0.01f ? 1.0f : current + Up;
            roomyFrames = 0;
            settle = 3;
        }
    } else {
        roomyFrames = 0;
    }
    return current;
}

}  // namespace app
