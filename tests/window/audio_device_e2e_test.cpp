// End-to-end in a window: the run opens SDL's audio device and its audio thread plays the game's mix (SDL's disk
// driver stands in for speakers and keeps what it was given); on the dummy driver the game says once that it runs
// silently.
#include "tests/app/child_process.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/coaster_exe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// SDL's disk driver announces itself on standard error ("CRITICAL: You are using the SDL disk i/o audio driver!"):
// it is a developer's driver, and the run leaves standard error to SDL as it is.
std::string WithoutSdlsAnnouncements(const std::string& err) {
    std::string kept;
    std::size_t start = 0;
    while (start < err.size()) {
        std::size_t end = err.find('\n', start);
        end = end == std::string::npos ? err.size() : end + 1;
        const std::string line = err.substr(start, end - start);
        if (!line.starts_with("CRITICAL: ")) kept += line;
        start = end;
    }
    return kept;
}

class AudioDeviceE2eTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()) << "no temporary folder"; }
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
    }

    // A window run of the default game, paced in real time, for `seconds` of game time.
    coaster_test::ProcessResult Run(const std::string& seconds) const {
        return coaster_test::RunProcess(
            coaster_test::CoasterExe(), {"--data-dir", (temp.path() / "data").string(), "--seed", "3", "--seconds", seconds},
            std::chrono::seconds(120));
    }

    coaster_test::TempFolder temp;
};

TEST_F(AudioDeviceE2eTest, TheDeviceThreadPlaysTheGamesMusic) {
    const std::string raw = (temp.path() / "device.raw").string();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    const coaster_test::ProcessResult run = Run("2");
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    EXPECT_EQ(WithoutSdlsAnnouncements(run.err),
              "coaster: info: the audio driver 'disk' plays nothing; the game runs silently\n");

    // 48 kHz stereo float, as the mixer asked for: the start page's music fading in, never past the limiter.
    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(samples.size() * sizeof(float)),
              reinterpret_cast<char*>(samples.data()));
    ASSERT_GT(samples.size(), 48000u) << "at least half a second went to the device";
    float peak = 0;
    for (float x : samples) peak = std::max(peak, std::abs(x));
    EXPECT_GT(peak, 0.01f);
    EXPECT_LE(peak, 0.944f);
}

TEST_F(AudioDeviceE2eTest, OnTheDummyDriverTheGameSaysOnceThatItIsSilent) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const coaster_test::ProcessResult run = Run("0.5");
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    EXPECT_EQ(run.err, "coaster: info: the audio driver 'dummy' plays nothing; the game runs silently\n");
}

}  // namespace
