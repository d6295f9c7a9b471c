// Opening the audio device while the game keeps logging: ALSA's complaints about missing cards stay out of
// standard error, and what the game's other threads write meanwhile still gets there.
#include "engine/platform/audio_device.h"
#include "engine/platform/audio_mixer.h"
#include "tests/engine/platform/temp_folder.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Points standard error at a file while it lives.
class CapturedStandardError {
public:
    explicit CapturedStandardError(const std::string& file)
        : saved(::dup(STDERR_FILENO)), into(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)) {
        if (saved >= 0 && into >= 0) ::dup2(into, STDERR_FILENO);
    }
    ~CapturedStandardError() {
        if (saved >= 0) ::dup2(saved, STDERR_FILENO);
        if (saved >= 0) ::close(saved);
        if (into >= 0) ::close(into);
    }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    bool ok() const { return saved >= 0 && into >= 0; }

private:
    int saved;
    int into;
};

TEST(AudioDevice, OpeningKeepsAlsasComplaintsOutAndLetsEveryOtherLineThrough) {
    const coaster_test::TempFolder temp;
    const std::string file = (temp.path() / "stderr.txt").string();
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);  // on a machine without a sound card it complains at length
    engine::AudioMixer mixer({});
    int written = 0;
    {
        const CapturedStandardError captured(file);
        ASSERT_TRUE(captured.ok());
        std::atomic<bool> opening = true;
        std::atomic<int> lines = 0;
        // Another thread of the game logging all the while the device opens, before and after too.
        std::thread logger([&] {
            for (bool last = false; !last;) {
                last = !opening;
                constexpr char line[] = "a line of the game\n";
                if (::write(STDERR_FILENO, line, sizeof line - 1) == sizeof line - 1) ++lines;
                std::this_thread::yield();
            }
        });
        while (lines == 0) std::this_thread::yield();
        {
            const auto device = engine::AudioDevice::Open(mixer);  // opened or not: either way it is closed here
        }
        opening = false;
        logger.join();
        written = lines;
    }
    ::unsetenv("SDL_AUDIODRIVER");

    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text.substr(0, 400);
    int arrived = 0;
    for (std::size_t at = text.find("a line of the game\n"); at != std::string::npos;
         at = text.find("a line of the game\n", at + 1)) {
        ++arrived;
    }
    EXPECT_EQ(arrived, written) << "lines written while the device opened were lost";
}

}  // namespace
