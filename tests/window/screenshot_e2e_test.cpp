// End-to-end in a window: --screenshot saves what the player sees when the run stops (the start screen, a moment of
// the ride), a file that cannot be written is one message and exit 2, and no window means a headless run.
#include "engine/render/texture.h"
#include "scenes/screens/pages.h"
#include "tests/app/child_process.h"
#include "tests/app/trace_lines.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/coaster_exe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

class ScreenshotE2eTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()) << "no temporary folder"; }

    std::string PathOf(const std::string& name) const { return (temp.path() / name).string(); }

    // A window run (the default where a display exists) of the default game playing `script`.
    coaster_test::ProcessResult Run(const std::string& script, const std::vector<std::string>& extra) const {
        const std::string scriptFile = PathOf("script.txt");
        std::ofstream(scriptFile) << script;
        std::vector<std::string> args = {"--script", scriptFile, "--data-dir", PathOf("data"), "--seed", "3"};
        args.insert(args.end(), extra.begin(), extra.end());
        return coaster_test::RunProcess(coaster_test::CoasterExe(), args, std::chrono::seconds(120));
    }

    std::shared_ptr<engine::Texture> Load(const std::string& file) const {
        std::string error;
        auto picture = engine::Texture::LoadPng(file, error);
        EXPECT_TRUE(picture) << error;
        return picture;
    }

    coaster_test::TempFolder temp;
};

// Game pixels (1080 x 1920) to the screenshot's pixels, both from the bottom-left.
engine::Color32 AtGamePixel(const engine::Texture& shot, float x, float y) {
    return shot.GetPixel(static_cast<int>(x * static_cast<float>(shot.width()) / 1080),
                         static_cast<int>(y * static_cast<float>(shot.height()) / 1920));
}

bool Near(engine::Color32 seen, glm::vec4 wanted, int tolerance) {
    const auto close = [tolerance](std::uint8_t channel, float want) {
        return std::abs(static_cast<int>(channel) - static_cast<int>(std::lround(want * 255))) <= tolerance;
    };
    return close(seen.r, wanted.r) && close(seen.g, wanted.g) && close(seen.b, wanted.b);
}

// Colours quantised to 32 levels a channel.
std::size_t DistinctColours(const engine::Texture& shot) {
    std::set<int> colours;
    for (const engine::Color32& pixel : shot.pixels()) colours.insert((pixel.r >> 3) << 10 | (pixel.g >> 3) << 5 | pixel.b >> 3);
    return colours.size();
}

double ShareDiffering(const engine::Texture& a, const engine::Texture& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
        const engine::Color32 p = a.pixels()[i], q = b.pixels()[i];
        const int change = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        if (change > 24) ++differing;
    }
    return static_cast<double>(differing) / static_cast<double>(a.pixels().size());
}

TEST_F(ScreenshotE2eTest, TheStartScreenAndAMomentOfTheRideAsThePlayerSeesThem) {
    const coaster_test::ProcessResult start =
        Run("wait 0.5\n", {"--seconds", "1", "--screenshot", PathOf("start.png"), "--stats"});
    ASSERT_EQ(start.exitCode, 0) << start.Describe();
    // --stats: the frame costs, then the renderer's calls of the last frame.
    const std::vector<std::string> lines = coaster_test::SplitLines(start.err);
    ASSERT_EQ(lines.size(), 2u) << start.err;
    EXPECT_TRUE(lines[0].starts_with("frames 60, p50 ")) << start.err;
    EXPECT_TRUE(lines[1].starts_with("draw calls ")) << start.err;

    const auto startShot = Load(PathOf("start.png"));
    ASSERT_TRUE(startShot);
    ASSERT_EQ(startShot->width(), 540);
    ASSERT_EQ(startShot->height(), 960);

    // The start button (600 x 180 at (540, 300)) in its colour, sampled beside its caption, 30 game pixels in
    // from its left and right edges.
    for (const float x : {270.0f, 300.0f, 780.0f, 810.0f}) {
        const engine::Color32 seen = AtGamePixel(*startShot, x, 300);
        EXPECT_TRUE(Near(seen, scenes::palette::Go, 12))
            << "at game (" << x << ", 300): " << int(seen.r) << ' ' << int(seen.g) << ' ' << int(seen.b);
    }
    EXPECT_GT(DistinctColours(*startShot), 5u) << "the sky, the scene and the pages show more than a few colours";

    // Started, pulled, launched: the picture of the ride, 6 s in.
    const coaster_test::ProcessResult ride = Run(std::string(coaster_test::StartAndPullFully) + "wait 10\n",
                                                 {"--seconds", "6", "--screenshot", PathOf("ride.png")});
    ASSERT_EQ(ride.exitCode, 0) << ride.Describe();
    const auto rideShot = Load(PathOf("ride.png"));
    ASSERT_TRUE(rideShot);
    ASSERT_EQ(rideShot->width(), 540);
    ASSERT_EQ(rideShot->height(), 960);
    EXPECT_GT(ShareDiffering(*startShot, *rideShot), 0.2) << "the ride looks nothing like the start screen";
}

TEST_F(ScreenshotE2eTest, AScreenshotThatCannotBeWrittenIsOneMessageAndExitTwo) {
    const std::string file = PathOf("no-such-folder/shot.png");
    const coaster_test::ProcessResult run = Run("wait 0.1\n", {"--screenshot", file});
    EXPECT_EQ(run.exitCode, 2) << run.Describe();
    EXPECT_EQ(run.err, "coaster: --screenshot: cannot write '" + file + "': No such file or directory\n");
}

// Sets an environment variable for the children this test starts, and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (previous) {
            ::setenv(name, previous->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

TEST_F(ScreenshotE2eTest, NoWindowToOpenIsOneMessageAndTheHeadlessRun) {
    const ScopedEnvironment display("DISPLAY", ":4097");  // no X server there
    const coaster_test::ProcessResult run = Run("wait 0.2\nclick StartButton\n", {"--trace", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.Describe();
    const std::vector<std::string> lines = coaster_test::SplitLines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_TRUE(lines[0].starts_with("coaster: info: cannot open a window: ")) << run.err;
    EXPECT_TRUE(lines[0].ends_with("; running headless")) << run.err;
    const std::vector<nlohmann::json> trace = coaster_test::ParseTrace(run.out);
    EXPECT_EQ(coaster_test::Count(trace, "click", {{"name", "StartButton"}}), 1) << "the script played on";
}

}  // namespace
