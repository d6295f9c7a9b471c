// Chooses the 3D scene's resolution frame by frame so frames keep within 60 fps: down as soon as frames run late
// (two in a row, so a lone hitch is not taken for load), back up slowly while there is room; never just under 1,
// where stretching costs more than it saves.
#pragma once

#include <chrono>

namespace app {

class SceneScaler {
public:
    static constexpr float MinScale = 0.5f;

    // The first frames build the shaders and the window's buffers: they say nothing of the load, so they are not
    // judged.
    static constexpr int WarmUpFrames = 3;

    explicit SceneScaler(float start = 1) : current(start) {}

    // After a frame that cost `cost` (its work and its presenting): the scale for the next one.
    float Next(std::chrono::nanoseconds cost);
    float scale() const { return current; }

private:
    float current;
    int roomyFrames = 0;  // frames in a row well within the budget
    int lateFrames = 0;   // frames in a row over it
    int settle = WarmUpFrames;  // frames to wait (at the start, after a change) before judging again
};

}  // namespace app
