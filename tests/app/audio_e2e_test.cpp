// End-to-end: the README's slingshot level rendered with --audio-out, read back and analysed: each big moment is
// heard when it happens, taps raise the wheels' pitch, the mix never clips, the file is the same on every run,
// and the sound and music switches silence it.
#include "engine/platform/wav_file.h"
#include "tests/app/trace_lines.h"
#include "tests/engine/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

using coaster_test::IndexOf;
using coaster_test::ParseTrace;
using coaster_test::TimeOf;

constexpr int Rate = 48000;

// The README's level with ten quick taps (the full speed-up) instead of two.
std::string TenTapScript() {
    std::string script =
        "wait 0.5\n"
        "click StartButton\n"
        "wait 0.5\n"
        "down 540 1400\n"
        "move 540 800 0.5\n"
        "up\n"
        "wait 3\n";
    for (int i = 0; i < 10; ++i) script += "tap 540 960\nwait 0.08\n";
    script += "wait 20\nclick NextButton\n";
    return script;
}

// The script's release: 0.5 s, the click's frame, 0.5 s and the 0.5 s drag; the finger lifts a frame later.
constexpr double ReleaseTime = 1.5;
constexpr double BeforeTaps = 3.4;  // on the road, cruising
constexpr double AfterTaps = 6.6;   // the taps' boosts and cheers over, the ride at full speed

class AudioE2eTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(temp.path().empty()) << "no temporary folder"; }

    // Switches settings on the start page of a first run, so the next run of `data` starts with them.
    void Switch(const std::string& data, const std::vector<std::string>& buttons) const {
        std::string script = "wait 0.2\nclick SettingsButton\n";
        for (const std::string& button : buttons) script += "click " + button + "\n";
        const coaster_test::ProcessResult run =
            coaster_test::PlayScript((temp.path() / "settings.txt").string(), script, data, {"--seed", "1"});
        ASSERT_EQ(run.exitCode, 0) << run.Describe();
    }

    // Plays the ten-tap level into `wav`, returning the trace.
    std::vector<nlohmann::json> Render(const std::string& data, const std::filesystem::path& wav) const {
        const coaster_test::ProcessResult run =
            coaster_test::PlayScript((temp.path() / "level.txt").string(), TenTapScript(), data,
                                     {"--seed", "7", "--audio-out", wav.string(), "--watch", "UIGamePlay"});
        EXPECT_EQ(run.exitCode, 0) << run.Describe();
        EXPECT_EQ(run.err, "") << "every sound loads";
        return ParseTrace(run.out);
    }

    static engine::WavData Read(const std::filesystem::path& wav) {
        std::string error;
        std::optional<engine::WavData> data = engine::ReadWav(wav, error);
        EXPECT_TRUE(data) << error;
        return data ? *data : engine::WavData{};
    }

    coaster_test::TempFolder temp;
};

// Root mean square of both channels over [from, from + seconds), full scale 1.
double Energy(const engine::WavData& wav, double from, double seconds) {
    const auto begin = static_cast<std::size_t>(from * Rate) * 2;
    const auto end = std::min(wav.samples.size(), static_cast<std::size_t>((from + seconds) * Rate) * 2);
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(wav.samples[i]) * wav.samples[i];
    return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) / 32768 : 0;
}

// The strongest frequency between `low` and `high` Hz over half a second of the left channel (1 Hz steps).
double StrongestFrequency(const engine::WavData& wav, double from, double low, double high) {
    const auto begin = static_cast<std::size_t>(from * Rate);
    const std::size_t count = Rate / 2;
    double best = 0;
    double bestPower = -1;
    for (double f = low; f <= high; f += 1) {
        const double w = 2 * std::numbers::pi * f / Rate;
        double re = 0;
        double im = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const double x = wav.samples[2 * (begin + i)];
            re += x * std::cos(w * static_cast<double>(i));
            im += x * std::sin(w * static_cast<double>(i));
        }
        const double power = re * re + im * im;
        if (power > bestPower) {
            bestPower = power;
            best = f;
        }
    }
    return best;
}

TEST_F(AudioE2eTest, EveryMomentIsHeardTapsRaiseTheWheelsAndTheMixNeverClips) {
    // Music off, so what is measured is the effects alone.
    const std::string data = (temp.path() / "data").string();
    Switch(data, {"MusicButton"});
    const std::filesystem::path file = temp.path() / "level.wav";
    const std::vector<nlohmann::json> trace = Render(data, file);
    const engine::WavData wav = Read(file);
    ASSERT_EQ(wav.sampleRate, Rate);
    ASSERT_EQ(wav.channels, 2);

    const int click = IndexOf(trace, "click", {{"name", "StartButton"}});
    const int firstCoin = IndexOf(trace, "prefs", {{"key", "Currency"}});
    // The gameplay page goes the moment the level ends (it is also hidden before the start).
    const std::vector<int> hidden = coaster_test::IndicesOf(trace, "active", {{"name", "UIGamePlay"}, {"active", false}});
    const auto end = std::find_if(hidden.begin(), hidden.end(), [click](int i) { return i > click; });
    const int won = end == hidden.end() ? -1 : *end;
    ASSERT_GE(click, 0);
    ASSERT_GE(firstCoin, 0) << "the wagon knocked no crate";
    ASSERT_GE(won, 0) << "the level was not won";
    // The knock pops a coin that reaches the counter 0.5 s later, where the currency is written.
    const double knock = TimeOf(trace, firstCoin) - 0.5;

    const double quiet = Energy(wav, 0.1, 0.3);
    EXPECT_LT(quiet, 0.001) << "the start page without music is silent";
    struct Moment {
        const char* name;
        double at;
    };
    for (const Moment& moment : {Moment{"start click", TimeOf(trace, click)}, Moment{"release", ReleaseTime},
                                 Moment{"first crate hit", knock}, Moment{"first coin", TimeOf(trace, firstCoin)},
                                 Moment{"win", TimeOf(trace, won)}}) {
        EXPECT_GT(Energy(wav, moment.at, 0.05), 0.02) << moment.name << " at " << moment.at << " s";
    }

    const double before = StrongestFrequency(wav, BeforeTaps, 100, 220);
    const double after = StrongestFrequency(wav, AfterTaps, 100, 220);
    EXPECT_GT(after, before * 1.2) << "wheels at " << before << " Hz before the taps, " << after << " Hz after";

    // -0.3 dBFS.
    const int ceiling = static_cast<int>(32768 * std::pow(10.0, -0.3 / 20));
    const auto [low, high] = std::minmax_element(wav.samples.begin(), wav.samples.end());
    EXPECT_LE(std::max(-static_cast<int>(*low), static_cast<int>(*high)), ceiling);
}

TEST_F(AudioE2eTest, TheSameScriptAndSeedGiveTheSameFileMusicAndAll) {
    const std::filesystem::path first = temp.path() / "first.wav";
    const std::filesystem::path second = temp.path() / "second.wav";
    Render((temp.path() / "one").string(), first);
    Render((temp.path() / "two").string(), second);
    const std::string a = coaster_test::ReadFile(first);
    ASSERT_GT(a.size(), 44u + 20u * Rate * 4) << "some 25 s of 48 kHz stereo 16-bit";
    EXPECT_TRUE(a == coaster_test::ReadFile(second));
    // With the music on, the start page is no longer silent.
    EXPECT_GT(Energy(Read(first), 0.1, 0.3), 0.001);
}

TEST_F(AudioE2eTest, SoundAndMusicSwitchedOffAreSilentAndStaySoInThePlayerData) {
    const std::string data = (temp.path() / "data").string();
    Switch(data, {"SoundButton", "MusicButton"});
    const std::filesystem::path file = temp.path() / "off.wav";
    Render(data, file);
    const engine::WavData wav = Read(file);
    ASSERT_GT(wav.samples.size(), 20u * Rate * 2);
    EXPECT_TRUE(std::all_of(wav.samples.begin(), wav.samples.end(), [](std::int16_t x) { return x == 0; }));
}

// Each game's level played by the built-in player: the start is heard, so is the level's end, and nothing clips.
TEST_F(AudioE2eTest, EveryGameSoundsFromTheStartToTheEndOfALevel) {
    for (const std::string game : {"sling", "coaster", "kick"}) {
        const std::filesystem::path file = temp.path() / (game + ".wav");
        const coaster_test::ProcessResult run = coaster_test::RunProcess(
            COASTER_EXE, {"--game", game, "--autoplay", "1", "--seed", "3", "--data-dir", (temp.path() / game).string(),
                          "--audio-out", file.string(), "--trace", (temp.path() / (game + ".json")).string(),
                          "--watch", "UIGamePlay"});
        ASSERT_EQ(run.exitCode, 0) << run.Describe();
        const std::vector<nlohmann::json> trace = ParseTrace(coaster_test::ReadFile(temp.path() / (game + ".json")));
        const engine::WavData wav = Read(file);
        const int click = IndexOf(trace, "click", {{"name", "StartButton"}});
        ASSERT_GE(click, 0) << game;
        const std::vector<int> hidden =
            coaster_test::IndicesOf(trace, "active", {{"name", "UIGamePlay"}, {"active", false}});
        ASSERT_GE(hidden.size(), 2u) << game << ": the level did not end";
        EXPECT_GT(Energy(wav, TimeOf(trace, click), 0.05), 0.02) << game << ": the start";
        EXPECT_GT(Energy(wav, TimeOf(trace, hidden[1]), 0.05), 0.02) << game << ": the end";
        EXPECT_GT(Energy(wav, TimeOf(trace, click) + 1, TimeOf(trace, hidden[1]) - TimeOf(trace, click) - 1), 0.02)
            << game << ": the play";
        const auto [low, high] = std::minmax_element(wav.samples.begin(), wav.samples.end());
        EXPECT_LE(std::max(-static_cast<int>(*low), static_cast<int>(*high)), 31656) << game << ": -0.3 dBFS";
    }
}

TEST_F(AudioE2eTest, AnAudioFileThatCannotBeWrittenIsOneMessage) {
    const coaster_test::ProcessResult run = coaster_test::PlayScript(
        (temp.path() / "s.txt").string(), "wait 0.1\n", (temp.path() / "data").string(),
        {"--audio-out", (temp.path() / "no" / "such" / "a.wav").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "coaster: --audio-out: cannot write '" + (temp.path() / "no" / "such" / "a.wav").string() +
                           "': No such file or directory\n");
}

}  // namespace
