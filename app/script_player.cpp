/*
 * Plays a list of commands as a state machine that moves on by one frame a call. Play finds the
 * command due, FrameCount fixes how many frames it takes, and Step carries out one of them on the
 * touch list or through the click function. The position within the script lives in the fields
 * between calls, and Finished and Failed are final.
 */
#include "app/script_player.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName)
    : commands(std::move(commands)), fileName(std::move(fileName)) {}

ScriptPlayer::Status ScriptPlayer::Advance(float frameSeconds, engine::TouchState& touches, const ClickFn& click) {
    touches.BeginFrame();
    return Play(frameSeconds, touches, click);
}

ScriptPlayer::Status ScriptPlayer::Play(float frameSeconds, engine::TouchState& touches, const ClickFn& click) {
    if (state != Status::Running) return state;
    // The negated comparison also catches NaN, for which every ordering test is false. FrameCount
    // divides by this value, so zero must not get past here.
    if (!(frameSeconds > 0) || !std::isfinite(frameSeconds)) {
        state = Status::Failed;
        message = fileName + ": frame time must be positive, got " + std::to_string(frameSeconds);
        return state;
    }
    // Loops only past commands that are used up or take no frames; the first one with a step left
    // returns from inside. With wait 0 followed by down, both are handled in one call.
    while (current < commands.size()) {
        const ScriptCommand& command = commands[current];
        if (!started) {
            // Scripts from a file were checked already; this guards commands built elsewhere.
            if (const auto fingerError = FingerStateError(command.kind, fingerDown)) return Fail(command, *fingerError);
            frames = FrameCount(command, frameSeconds);
            framesDone = 0;
            // A move starts from wherever the finger was left, so consecutive moves join up
            // exactly.
            moveStart = fingerPosition;
            started = true;
        }
        // The increment comes first because Step counts from 1. A command is left only on the call
        // after its last step, which is why Finished arrives one frame later.
        if (framesDone < frames) return Step(command, ++framesDone, touches, click);
        ++current;
        started = false;
    }
    state = Status::Finished;
    return state;
}

std::int64_t ScriptPlayer::FrameCount(const ScriptCommand& command, double frameSeconds) const {
    // Far beyond any run, and small enough that the conversion below is always defined.
    constexpr double mostFrames = 1e15;
    // Negative, infinite or NaN durations count as 0: a hold or wait then takes no frame, a move
    // still takes one.
    const double seconds = std::isfinite(command.seconds) && command.seconds > 0 ? command.seconds : 0;
    // For 0.05 s at 60 fps the quotient is about 3 but may fall just below it; rounding gives 3
    // where truncation could give 2.
    const auto timed = static_cast<std::int64_t>(std::min(std::round(seconds / frameSeconds), mostFrames));
    switch (command.kind) {
        case ScriptCommandKind::Down:
        case ScriptCommandKind::Up:
        case ScriptCommandKind::Click:
            return 1;
        case ScriptCommandKind::Tap:
            return 2;
        case ScriptCommandKind::Move:
            // At least one step, so that a move of 0 s still reaches its target and Step never
            // divides by zero frames.
            return std::max<std::int64_t>(1, timed);
        case ScriptCommandKind::Hold:
        case ScriptCommandKind::Wait:
            return timed;
    }
    return 1;
}

// Makes the failure final and builds the message, for example "FILE:3: up: " and then the reason.
// Only a click adds its name after the command word.
ScriptPlayer::Status ScriptPlayer::Fail(const ScriptCommand& command, std::string_view what) {
    std::string where = std::string(ScriptCommandWord(command.kind));
    if (command.kind == ScriptCommandKind::Click) where += " " + command.name;
    state = Status::Failed;
    message = fileName + ":" + std::to_string(command.line) + ": " + where + ": " + std::string(what);
    return state;
}

ScriptPlayer::Status ScriptPlayer::Step(const ScriptCommand& command, std::int64_t step, engine::TouchState& touches,
                                        const ClickFn& click) {
    const glm::vec2 target{command.x, command.y};
    switch (command.kind) {
        case ScriptCommandKind::Down:
            touches.Press(FingerId, target);
            fingerDown = true;
            fingerPosition = target;
            break;
        case ScriptCommandKind::Tap:
            if (step == 1) {
                touches.Press(FingerId, target);
                fingerDown = true;
                fingerPosition = target;
            } else {
                touches.Release(FingerId);
                fingerDown = false;
            }
            break;
        // The finger's position is kept on release; only the down flag changes.
        case ScriptCommandKind::Up:
            touches.Release(FingerId);
            fingerDown = false;
            break;
        case ScriptCommandKind::Move: {
            // The last step is the target itself, free of rounding.
            const float t = static_cast<float>(static_cast<double>(step) / static_cast<double>(frames));
            fingerPosition = step == frames ? target : moveStart * (1 - t) + target * t;
            touches.Move(FingerId, fingerPosition);
            break;
        }
        case ScriptCommandKind::Hold:
        case ScriptCommandKind::Wait:
            break;
        case ScriptCommandKind::Click: {
            // Calling an empty std::function would throw, so its absence is reported as a failure
            // of the script.
            if (!click) return Fail(command, "no UI to click on");
            std::string error;
            if (!click(command.name, error)) return Fail(command, error.empty() ? "the click failed" : error);
            break;
        }
    }
    // Still Running here, as Play calls Step in no other state and failures have returned through
    // Fail.
    return state;
}

}  // namespace app
