/*
 * Checks the script language from text to touches: parsing into commands with exact error
 * messages, loading from a file, and playing the commands frame by frame into a touch state and a
 * click callback. The playing tests turn each frame into a short string and compare the whole
 * list, so a command that takes one frame too many or too few shows up at once. The order of
 * finger commands is checked twice, by the parser for script text and by the player for commands
 * built in code.
 */
#include "app/script.h"
#include "app/script_player.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace app {
namespace {

using engine::FingerPhase;
using Kind = ScriptCommandKind;

TEST(ScriptParseTest, ReadsEveryCommandSkippingCommentsAndBlankLines) {
    const engine::Result<ScriptCommands> result = ParseScript(
        "# a whole-line comment\n"
        "wait 0.5   # trailing comment\n"
        "\n"
        "click StartButton\r\n"
        "\tdown 540 600\n"
        "move -10.5 3e2 0.4\n"
        "   \n"
        "hold 0\n"
        "up\n"
        "tap 540 960",  // no final newline
        "s.txt");
    ASSERT_TRUE(result.ok()) << result.error();
    const auto& c = *result;
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[0].seconds, 0.5);
    EXPECT_EQ(c[1].kind, Kind::Click);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[1].name, "StartButton");
    EXPECT_EQ(c[2].kind, Kind::Down);
    EXPECT_EQ(c[2].line, 5);
    EXPECT_EQ(c[2].x, 540);
    EXPECT_EQ(c[2].y, 600);
    EXPECT_EQ(c[3].kind, Kind::Move);
    EXPECT_EQ(c[3].line, 6);
    EXPECT_EQ(c[3].x, -10.5f);
    EXPECT_EQ(c[3].y, 300);
    // Compared exactly with a double: a duration kept as a float would not equal 0.4.
    EXPECT_EQ(c[3].seconds, 0.4);
    EXPECT_EQ(c[4].kind, Kind::Hold);
    EXPECT_EQ(c[4].line, 8);
    EXPECT_EQ(c[5].kind, Kind::Up);
    EXPECT_EQ(c[5].line, 9);
    EXPECT_EQ(c[6].kind, Kind::Tap);
    EXPECT_EQ(c[6].line, 10);
    EXPECT_EQ(c[6].x, 540);
    EXPECT_EQ(c[6].y, 960);
}

// A script without commands is a valid result with an empty list, not an error. The last text also
// has an indented comment with no newline after it.
TEST(ScriptParseTest, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    for (const std::string_view text : {"", "\n\n", "# nothing\n   # at all"}) {
        const engine::Result<ScriptCommands> result = ParseScript(text, "s.txt");
        ASSERT_TRUE(result.ok()) << result.error();
        EXPECT_TRUE(result->empty());
    }
}

// The whole message is compared, so a change of wording in the parser needs a change here. Two of
// the number cases differ in kind: 1e999 is too large even for a double and counts as no number,
// while 1e39 fits a double but not a float and is reported as a position out of range. A control
// character is shown escaped in the message.
TEST(ScriptParseTest, RejectsMalformedLinesNamingFileAndLine) {
    struct Case {
        std::string_view text;
        std::string_view error;
    };
    const std::vector<Case> cases = {
        {"jump 1", "s.txt:1: unknown command 'jump' (expected wait, click, down, move, hold, up or tap)"},
        {"WAIT 1", "s.txt:1: unknown command 'WAIT' (expected wait, click, down, move, hold, up or tap)"},
        {"# ok\n\nwait", "s.txt:3: wait: expected 1 argument (wait S), got 0"},
        {"wait 1 2", "s.txt:1: wait: expected 1 argument (wait S), got 2"},
        {"click", "s.txt:1: click: expected 1 argument (click NAME), got 0"},
        {"click Start Button", "s.txt:1: click: expected 1 argument (click NAME), got 2"},
        {"down 1", "s.txt:1: down: expected 2 arguments (down X Y), got 1"},
        {"down 1 2\nmove 1 2", "s.txt:2: move: expected 3 arguments (move X Y S), got 2"},
        {"down 1 2\nup now", "s.txt:2: up: expected 0 arguments (up), got 1"},
        {"tap 1 2 3", "s.txt:1: tap: expected 2 arguments (tap X Y), got 3"},
        {"wait abc", "s.txt:1: wait: seconds is not a number: 'abc'"},
        {"wait 1s", "s.txt:1: wait: seconds is not a number: '1s'"},
        {"wait 0x10", "s.txt:1: wait: seconds is not a number: '0x10'"},
        {"wait nan", "s.txt:1: wait: seconds is not a number: 'nan'"},
        {"wait inf", "s.txt:1: wait: seconds is not a number: 'inf'"},
        {"wait 1e999", "s.txt:1: wait: seconds is not a number: '1e999'"},
        {"wait -0.5", "s.txt:1: wait: negative duration: '-0.5'"},
        {"down 1 2\nhold -1", "s.txt:2: hold: negative duration: '-1'"},
        {"down 1 2\nmove 3 4 -0.1", "s.txt:2: move: negative duration: '-0.1'"},
        {"down x 2", "s.txt:1: down: X is not a number: 'x'"},
        {"tap 1 y", "s.txt:1: tap: Y is not a number: 'y'"},
        {"down 1 2\nmove 3 4 z", "s.txt:2: move: seconds is not a number: 'z'"},
        {"down 1e39 2", "s.txt:1: down: position out of range: '1e39' '2'"},
        {"wait 1\x01", "s.txt:1: wait: seconds is not a number: '1\\x01'"},
        // The finger state follows from the commands, so these fail before the run.
        {"move 1 2 0.1", "s.txt:1: move: no finger is down"},
        {"hold 1", "s.txt:1: hold: no finger is down"},
        {"up", "s.txt:1: up: no finger is down"},
        {"down 1 2\nup\nup", "s.txt:3: up: no finger is down"},
        {"tap 1 2\nhold 1", "s.txt:2: hold: no finger is down"},
        {"down 1 2\nwait 1\ndown 3 4", "s.txt:3: down: the finger is already down (since line 1)"},
        {"\ndown 1 2\ntap 3 4", "s.txt:3: tap: the finger is already down (since line 2)"},
    };
    for (const Case& c : cases) {
        // Adds the script text to a failure's output, so the failing row can be told from the
        // others.
        SCOPED_TRACE(c.text);
        const engine::Result<ScriptCommands> result = ParseScript(c.text, "s.txt");
        // A script that parses has no error to compare, so the test ends at that row and the rows
        // after it are not tried.
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error(), c.error);
    }
}

class ScriptFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, so the tests of this fixture do not share a
        // folder when run side by side.
        folder = std::filesystem::temp_directory_path() /
                 ("coaster_script_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = folder / name;
        // Binary mode writes the newlines as given. The stream is a temporary, closed at the end
        // of this statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path folder;
};

TEST_F(ScriptFileTest, LoadsAFileAndNamesItInErrors) {
    const std::string good = Write("good.txt", "down 1 2\nup\n");
    const engine::Result<ScriptCommands> loaded = LoadScript(good);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded->size(), 2u);

    const std::string bad = Write("bad.txt", "wait 1\nfly\n");
    // The message starts with the path exactly as it was passed to LoadScript, followed by the
    // line.
    EXPECT_EQ(LoadScript(bad).error(), bad + ":2: unknown command 'fly' (expected wait, click, down, move, hold, up or tap)");
}

// The reasons are the system's own texts. On Linux a folder can be opened for reading and only the
// read itself fails, so the second case covers an error that comes after the open.
TEST_F(ScriptFileTest, UnreadableFileGivesTheReason) {
    const std::string missing = (folder / "missing.txt").string();
    EXPECT_EQ(LoadScript(missing).error(), missing + ": cannot read: No such file or directory");
    EXPECT_EQ(LoadScript(folder.string()).error(), folder.string() + ": cannot read: Is a directory");
}

// Plays a script and describes every frame as the game would see it: the first touch's phase and
// position ("none" without a touch), the buttons clicked in that frame, and the status when not Running.
class ScriptPlayerTest : public testing::Test {
protected:
    std::vector<std::string> Play(std::string_view text, int frameCount, float frameSeconds = 1.0f / 60) {
        const engine::Result<ScriptCommands> parsed = ParseScript(text, "script.txt");
        EXPECT_TRUE(parsed.ok()) << parsed.error();
        // A script that does not parse is recorded as a failure and replaced by an empty one, so
        // the result is not read without a value.
        return Play(ScriptPlayer(parsed.ok() ? *parsed : ScriptCommands{}, "script.txt"), frameCount, frameSeconds);
    }

    // Takes the player by value and plays it from its first command. The touch state belongs to
    // the fixture and carries over from one Play to the next within a test.
    std::vector<std::string> Play(ScriptPlayer player, int frameCount, float frameSeconds = 1.0f / 60) {
        std::vector<std::string> frames;
        for (int frame = 0; frame < frameCount; ++frame) {
            // Cleared before each frame, so a click is listed only in the frame that made it.
            clicked.clear();
            const ScriptPlayer::Status status = player.Advance(frameSeconds, touches, click);
            EXPECT_EQ(status, player.status());
            frames.push_back(Describe(status));
        }
        // The player is gone when this returns, so its error is kept for the test to read.
        lastError = player.error();
        return frames;
    }

    std::string Describe(ScriptPlayer::Status status) const {
        std::string text = "none";
        if (touches.touchCount() > 0) {
            const engine::Finger& finger = touches.GetTouch(0);
            EXPECT_EQ(finger.fingerId, 0);
            // Indexed by the phase's numeric value, so the names must stand in the order of
            // engine::FingerPhase.
            static constexpr const char* phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
            char position[64];
            // %g prints whole numbers without decimals and rounds to six digits, so small float
            // errors in a move's steps do not change the text.
            std::snprintf(position, sizeof position, "(%g,%g)", finger.position.x, finger.position.y);
            text = std::string(phases[static_cast<int>(finger.phase)]) + position;
        }
        for (const std::string& name : clicked) text += " click " + name;
        if (status == ScriptPlayer::Status::Finished) text += " Finished";
        if (status == ScriptPlayer::Status::Failed) text += " Failed";
        return text;
    }

    engine::TouchState touches;
    // The transparent comparison lets `contains` take a string_view without making a string of it.
    std::set<std::string, std::less<>> activeButtons{"StartButton", "NextButton"};
    std::vector<std::string> clicked;
    std::string lastError;
    // Stands in for the UI: a name outside activeButtons gives a failure and is not recorded, so
    // `clicked` holds only the clicks that worked.
    ClickFn click = [this](std::string_view name) -> engine::Result<void> {
        if (!activeButtons.contains(name)) return engine::Failure{"no active button named '" + std::string(name) + "'"};
        clicked.emplace_back(name);
        return {};
    };
};

// 0.05 s at 60 fps is 3 frames, so the way from (100,50) to (130,80) is cut into steps of (10,10),
// the first one in the frame after the press. Finished comes in the frame after the last command,
// and again in each later one.
TEST_F(ScriptPlayerTest, DownMoveUpFrameByFrame) {
    EXPECT_EQ(Play("down 100 50\nmove 130 80 0.05\nup\n", 7),
              (std::vector<std::string>{"Began(100,50)", "Moved(110,60)", "Moved(120,70)", "Moved(130,80)",
                                        "Ended(130,80)", "none Finished", "none Finished"}));
}

// The frames add up to 2 + 3 + 1 + 0 + 2 + 1 = 9. The closing wait of 0 s takes none, so the tenth
// is already Finished.
TEST_F(ScriptPlayerTest, TapWaitHoldAndZeroLengthCommands) {
    // tap: 2 frames; wait 0.05: 3 frames; hold 0: no frame; hold 0.034 s: round(2.04) = 2 frames.
    EXPECT_EQ(Play("tap 10 20\nwait 0.05\ndown 1 2\nhold 0\nhold 0.034\nup\nwait 0\n", 10),
              (std::vector<std::string>{"Began(10,20)", "Ended(10,20)", "none", "none", "none", "Began(1,2)",
                                        "Stationary(1,2)", "Stationary(1,2)", "Ended(1,2)", "none Finished"}));
}

// Unlike hold, wait needs no finger, but it leaves one that is down where it is. The script's end
// does not lift it either: the touch stays Stationary after Finished.
TEST_F(ScriptPlayerTest, WaitKeepsTheFingerDownAndTheScriptMayEndWithIt) {
    EXPECT_EQ(Play("down 5 6\nwait 0.034\n", 5),
              (std::vector<std::string>{"Began(5,6)", "Stationary(5,6)", "Stationary(5,6)", "Stationary(5,6) Finished",
                                        "Stationary(5,6) Finished"}));
}

// The last move lasts 0.02 s, which is 0.6 of a frame at 30 fps and is played as one.
TEST_F(ScriptPlayerTest, MoveStepsFollowTheFrameTime) {
    // 30 fps: 0.1 s is 3 steps of a third each; a move of 0 s still takes one frame and lands on the target;
    // a step to where the finger already is leaves it Stationary.
    EXPECT_EQ(Play("down 0 0\nmove 30 -60 0.1\nmove 0 0 0\nmove 0 0 0.02\nup", 8, 1.0f / 30),
              (std::vector<std::string>{"Began(0,0)", "Moved(10,-20)", "Moved(20,-40)", "Moved(30,-60)", "Moved(0,0)",
                                        "Stationary(0,0)", "Ended(0,0)", "none Finished"}));
}

TEST_F(ScriptPlayerTest, ClicksInTheirOwnFrameAndStopsAtAMissingButton) {
    EXPECT_EQ(Play("wait 0\nclick StartButton\ndown 1 1\nclick NextButton\n\nclick Missing\nup\n", 6),
              (std::vector<std::string>{"none click StartButton", "Began(1,1)", "Stationary(1,1) click NextButton",
                                        "Stationary(1,1) Failed", "Stationary(1,1) Failed", "Stationary(1,1) Failed"}));
    EXPECT_EQ(lastError, "script.txt:6: click Missing: no active button named 'Missing'");
}

// An empty callback is a failure of the script with its own message, and must not be called.
TEST_F(ScriptPlayerTest, ClickWithoutAUiFails) {
    click = nullptr;
    EXPECT_EQ(Play("click StartButton", 1), (std::vector<std::string>{"none Failed"}));
    EXPECT_EQ(lastError, "script.txt:1: click StartButton: no UI to click on");
}

TEST_F(ScriptPlayerTest, EmptyScriptFinishesAtOnce) {
    EXPECT_EQ(Play("", 2), (std::vector<std::string>{"none Finished", "none Finished"}));
}

// These commands do not pass through ParseScript, so the player has to keep the finger rules
// itself. Its message for a second press lacks the line of the first one, which the parser's
// message gives.
TEST_F(ScriptPlayerTest, CommandsBuiltInCodeAreCheckedForTheFingerAsTheyRun) {
    ScriptCommand down;
    down.kind = Kind::Down;
    down.line = 3;
    ScriptCommand up;
    up.kind = Kind::Up;
    up.line = 4;
    EXPECT_EQ(Play(ScriptPlayer({down, up, up}, "gen.txt"), 3),
              (std::vector<std::string>{"Began(0,0)", "Ended(0,0)", "none Failed"}));
    EXPECT_EQ(lastError, "gen.txt:4: up: no finger is down");

    // The refused press leaves the first touch as it was, now Stationary.
    EXPECT_EQ(Play(ScriptPlayer({down, down}, "gen.txt"), 2),
              (std::vector<std::string>{"Began(0,0)", "Stationary(0,0) Failed"}));
    EXPECT_EQ(lastError, "gen.txt:3: down: the finger is already down");
}

// 1e300 s at 60 fps is some 6e301 frames, more than an integer type can hold. Such a count must
// neither wrap round nor end the wait early.
TEST_F(ScriptPlayerTest, HugeDurationsKeepRunning) {
    EXPECT_EQ(Play("wait 1e300\n", 2), (std::vector<std::string>{"none", "none"}));
}

// NaN is false in every ordered comparison, so a test for `<= 0` alone would let it through. The
// message names the script but no line, since no command is at fault.
TEST_F(ScriptPlayerTest, RejectsAFrameTimeThatIsNotPositive) {
    for (const float frameSeconds : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(Play("wait 1", 1, frameSeconds), (std::vector<std::string>{"none Failed"}));
        EXPECT_TRUE(lastError.starts_with("script.txt: frame time must be positive")) << lastError;
    }
}

}  // namespace
}  // namespace app
