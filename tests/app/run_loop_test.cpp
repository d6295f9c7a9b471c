// The run loop's contract with its input and clock: the input is fed once before every frame, the run stops
// before a frame at the stop time or when the input says so, and the clock gives fixed or measured frame times.
#include "app/frame_clock.h"
#include "app/input_source.h"
#include "app/run.h"
#include "app/run_loop.h"
#include "app/script_input.h"
#include "engine/core/world.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

namespace app {
namespace {

// Six of these make the 0.1 s used as stop time below; as a float 1/60 is rounded, so those tests
// also show that rounding adds no seventh frame.
constexpr float FrameSeconds = 1.0f / 60;

// Records what the loop asks of it; stops the run at the given call.
class RecordingInput final : public InputSource {
public:
    explicit RecordingInput(std::optional<int> stopAtCall = std::nullopt) : stopAtCall(stopAtCall) {}

    // Notes the world's frame count before the frame has run, so entry i of framesBefore equals i
    // only if the loop feeds once and then steps once.
    Feed Next(float frameSeconds, engine::World& world) override {
        world.touches().BeginFrame();
        seconds.push_back(frameSeconds);
        framesBefore.push_back(world.time().frameCount);
        // The call is already in `seconds` here, so stopAtCall counts from 1: with 3, the third
        // call returns Stop after two frames have run.
        return stopAtCall && static_cast<int>(seconds.size()) == *stopAtCall ? Feed::Stop : Feed::Play;
    }
    bool EndsByItself() const override { return stopAtCall.has_value(); }
    void TimeUp() override { ++timeUps; }

    // Without a value this input never stops the run, and only the loop's stop time can end it.
    std::optional<int> stopAtCall;
    std::vector<float> seconds;
    std::vector<int> framesBefore;
    int timeUps = 0;
};

class RunLoopTest : public coaster_test::WorldTest {};

TEST_F(RunLoopTest, FeedsTheInputOnceBeforeEachFrameAndStopsAtTheStopTime) {
    RecordingInput input;
    RunLoop loop(world, input, FrameClock::Fixed(FrameSeconds), 0.1);
    loop.Run();
    EXPECT_EQ(world.time().frameCount, 6) << "0.1 s at 1/60 s";
    // An ASSERT, because the loop below reads six entries by index.
    ASSERT_EQ(input.framesBefore.size(), 6u) << "the input is not fed for a frame that is not run";
    for (int i = 0; i < 6; ++i) EXPECT_EQ(input.framesBefore[static_cast<std::size_t>(i)], i);
    for (const float s : input.seconds) EXPECT_EQ(s, FrameSeconds);
    EXPECT_EQ(input.timeUps, 1);
    EXPECT_FALSE(loop.Step()) << "a stopped run stays stopped";
    EXPECT_EQ(input.timeUps, 1);
    EXPECT_EQ(loop.Finish(""), 0);
}

TEST_F(RunLoopTest, TheInputStopsTheRunBeforeTheFrameItWasAskedFor) {
    RecordingInput input(3);
    // A negative stop time sets no limit, so the run can end only through the input.
    RunLoop loop(world, input, FrameClock::Fixed(FrameSeconds), -1);
    loop.Run();
    EXPECT_EQ(world.time().frameCount, 2);
    // TimeUp tells the input that the stop time was reached, which is not so when the input itself
    // stops the run.
    EXPECT_EQ(input.timeUps, 0);
}

TEST(RunLoopStopTimeTest, IsTheSecondsOptionOrTheSourcesOwnEndOrTheHeadlessDefault) {
    Options options;
    // The second argument says whether something else ends the run; the ten seconds apply only
    // when it is false and no seconds are given.
    EXPECT_EQ(StopTime(options, false), 10.0) << "nobody ends a plain headless run: ten seconds";
    EXPECT_LT(StopTime(options, true), 0) << "a script, the built-in player or a window ends the run";
    options.seconds = 2.5;
    EXPECT_EQ(StopTime(options, false), 2.5);
    EXPECT_EQ(StopTime(options, true), 2.5);
}

TEST(RunLoopScriptTest, AScriptEndsTheRunAtItsEndUnlessTheSecondsGoOnAndAFailingOneExitsWithTwo) {
    struct Case {
        const char* what;
        std::vector<ScriptCommand> commands;
        bool runsOn;
        double stopAt;
        int frames;
        int exitCode;
    };
    ScriptCommand wait;
    wait.kind = ScriptCommandKind::Wait;
    wait.seconds = 0.05;  // three frames
    ScriptCommand click;
    click.kind = ScriptCommandKind::Click;
    click.name = "NoSuchButton";
    click.line = 2;
    // Stopping is decided before a frame. With 0.02 the second frame still starts, at 0.0167 s,
    // and the third does not, at 0.033 s: two frames. The failing click comes after the wait's
    // three frames and stops the run before a fourth.
    const std::vector<Case> cases = {
        {"the script's end", {wait}, false, -1, 3, 0},
        {"--seconds past the script's end", {wait}, true, 0.1, 6, 0},
        {"--seconds before the script's end", {wait}, true, 0.02, 2, 0},
        {"a failing click", {wait, click}, false, -1, 3, 2},
    };
    for (const Case& c : cases) {
        // Declared before the world, so it is destroyed after the world, the input and the loop of
        // this case.
        const coaster_test::ClassWideReset reset;
        engine::World game(1);
        ScriptInput input(ScriptPlayer(c.commands, "play.txt"), game, c.runsOn);
        RunLoop loop(game, input, FrameClock::Fixed(FrameSeconds), c.stopAt);
        loop.Run();
        EXPECT_EQ(game.time().frameCount, c.frames) << c.what;
        EXPECT_EQ(loop.Finish(""), c.exitCode) << c.what;
    }
}

TEST(FrameClockTest, FixedGivesItsTimeAndRealMeasuresThePreviousFrameCapped) {
    using std::chrono::milliseconds;
    // The clock is handed its time points, so the test needs no sleeping and its gaps are exact.
    const auto start = std::chrono::steady_clock::now();
    FrameClock fixed = FrameClock::Fixed(0.02f);
    EXPECT_EQ(fixed.Next(start), 0.02f);
    EXPECT_EQ(fixed.Next(start + milliseconds(500)), 0.02f);

    FrameClock real = FrameClock::Real();
    EXPECT_FLOAT_EQ(real.Next(start), 1.0f / FrameClock::DefaultFrameRate) << "the first frame has nothing to measure";
    EXPECT_NEAR(real.Next(start + milliseconds(25)), 0.025f, 1e-6f);
    // Measured from the previous call and not from the start: 525 - 25 = 500 ms, which is over the
    // cap.
    EXPECT_EQ(real.Next(start + milliseconds(525)), FrameClock::MaxFrameSeconds) << "a stall is capped";
}

}  // namespace
}  // namespace app
