// Plays an input script in headless runs: feeds the first touch and UI clicks to the game, frame by frame.
#pragma once

#include "app/script.h"
#include "engine/core/result.h"
#include "engine/core/touch_state.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Presses and releases the UI button whose scene object has this name; false with `error` set when
// there is no such active button.
using ClickFn = std::function<engine::Result<void>(std::string_view name)>;

// Timing, with F = frameSeconds and frames counted from 0 (one Advance call a frame):
//   down X Y    one frame: the touch begins (Began) at (X, Y).
//   up          one frame: the touch ends (Ended).
//   tap X Y     two frames: Began at (X, Y), then Ended.
//   click NAME  one frame: the click function is called.
//   move X Y S  n = max(1, round(S / F)) frames; in its i-th frame (i = 1..n) the touch is at
//               lerp(start, target, i / n), so the last one lands exactly on the target.
//   hold S      n = round(S / F) frames with the finger still (Stationary).
//   wait S      n = round(S / F) frames with no input change; a finger that is down stays down.
// Each command starts in the frame after the previous command's last frame; a command of 0 frames
// (wait 0, hold 0) takes no frame, so the next command runs in the same frame. round() is to the
// nearest, halves away from zero; n is fixed with the F of the frame in which the command starts.
// Advance returns Finished from the frame after the last command's last frame on (at once for an
// empty script) and leaves the touches as they are: a finger still down stays down.
// Example at 60 fps: down; move over 0.05 s; up gives Began on frame 0, Moved on frames 1..3,
// Ended on frame 4, Finished on frame 5.
// Script durations count frames of F, the unscaled frame time: a script means the same frames
// whatever the game does to its time scale.
class ScriptPlayer {
public:
    enum class Status { Running, Finished, Failed };

    static constexpr int FingerId = 0;  // the script drives the first touch

    ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName);

    // Call once at the start of every frame, before the game reads input. Starts with
    // touches.BeginFrame(), so the player owns the touch list. Once Finished or Failed it stays so.
    Status Advance(float frameSeconds, engine::TouchState& touches, const ClickFn& click);
    // Advance for a caller that has moved the touch list on itself this frame.
    Status Play(float frameSeconds, engine::TouchState& touches, const ClickFn& click);

    Status status() const { return state; }
    // "FILE:LINE: command: what is wrong" once Failed; empty otherwise.
    const std::string& error() const { return message; }

private:
    // Frames the current command takes with this frame time.
    std::int64_t FrameCount(const ScriptCommand& command, double frameSeconds) const;
    Status Fail(const ScriptCommand& command, std::string_view what);
    // Runs step `step` (1-based) of the current command in this frame.
    Status Step(const ScriptCommand& command, std::int64_t step, engine::TouchState& touches, const ClickFn& click);

    std::vector<ScriptCommand> commands;
    std::string fileName;
    Status state = Status::Running;
    std::string message;

    std::size_t current = 0;         // index of the command being played
    bool started = false;            // the current command has had its frame count fixed
    std::int64_t frames = 0;         // frames of the current command
    std::int64_t framesDone = 0;
    glm::vec2 moveStart{0, 0};
    glm::vec2 fingerPosition{0, 0};  // where the script's finger is
    bool fingerDown = false;
};

}  // namespace app
