// The script's `click NAME`: played through the UI like a tap, and a clear stop when no such button exists.
#include "app/script.h"
#include "app/script_player.h"
#include "engine/core/world.h"
#include "engine/ui/click_button.h"
#include "tests/app/trace_lines.h"
#include "tests/engine/ui/ui_scene.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/support/coaster_exe.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Plays a parsed script against a world the way the headless run does: input first, then the frame.
class ClickScriptTest : public coaster_test::WorldTest {
protected:
    // The scene holds one button, Go, and a counter that listens to it, so a test can tell a click
    // that reached the button from a script command that merely ran.
    ClickScriptTest() {
        engine::SceneObject& canvas = uitest::MakeCanvas(world);
        engine::Button& go = uitest::MakeButton(world, "Go", canvas, {540, 400});
        counter = &world.CreateObject("listener").AddComponent<uitest::ClickCounter>();
        counter->Watch(go);
    }

    // Parses the script, then steps it for at most 600 frames and returns the first status other
    // than Running. A script that never ends gives back Running after the last frame, which fails
    // the caller's status check instead of hanging the test.
    app::ScriptPlayer::Status Play(const std::string& text) {
        app::ScriptResult parsed = app::ParseScript(text, "menu.txt");
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        // A fresh player starts at the first command. It is a member so that a test can still read
        // its error() after Play has returned.
        player.emplace(std::move(parsed.commands), "menu.txt");
        const app::ClickFn click = [this](std::string_view name, std::string& error) {
            return engine::ClickButton(world, name, error);
        };
        for (int frame = 0; frame < 600; ++frame) {
            // Input goes in before the frame that handles it. Once the script is over, the loop
            // returns without another world frame, so a script that wants a click handled ends
            // with a wait.
            const app::ScriptPlayer::Status status = player->Advance(FrameTime, world.touches(), click);
            if (status != app::ScriptPlayer::Status::Running) return status;
            world.Frame(FrameTime);
        }
        return player->status();
    }

    uitest::ClickCounter* counter = nullptr;
    std::optional<app::ScriptPlayer> player;
};

TEST_F(ClickScriptTest, ClickCommandClicksTheNamedButtonOnce) {
    // Declared before Play so that it exists while the button is clicked.
    const coaster_test::TraceCapture trace;
    EXPECT_EQ(Play("wait 0.1\nclick Go\nwait 0.1\n"), app::ScriptPlayer::Status::Finished);
    EXPECT_EQ(counter->clicks, 1);
    const auto clicks = trace.Lines("click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].value("name", ""), "Go");
}

TEST_F(ClickScriptTest, ClickOnAMissingButtonStopsTheScriptAtItsLine) {
    EXPECT_EQ(Play("click Go\nwait 0.1\nclick Nope\nclick Go\n"), app::ScriptPlayer::Status::Failed);
    EXPECT_EQ(player->error(), "menu.txt:3: click Nope: no active button named 'Nope'");
    EXPECT_EQ(counter->clicks, 1) << "the line after the failure never played";
}

// ---- the executable ----------------------------------------------------------------------------------

TEST(E2eClickTest, ClickOnAnUnknownButtonExitsTwoNamingTheScriptLine) {
    const coaster_test::TempFolder temp;
    ASSERT_FALSE(temp.path().empty());
    const std::string script = (temp.path() / "clicks.txt").string();
    std::ofstream(script) << "# nothing is called Nope\nwait 0.2\n\nclick Nope\nwait 1\n";
    const coaster_test::ProcessResult run = coaster_test::RunProcess(
        coaster_test::CoasterExe(), {"--headless", "--data-dir", (temp.path() / "data").string(), "--script", script});
    EXPECT_EQ(run.exitCode, 2) << run.Describe();
    const std::vector<std::string> lines = coaster_test::SplitLines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_EQ(lines[0], "coaster: " + script + ":4: click Nope: no active button named 'Nope'");
}

}  // namespace
