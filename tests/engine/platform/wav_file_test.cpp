// WAV files: what the writer writes the reader reads; damaged files and sounds that cannot be loaded are one clear
// line each; the generated sounds beside the executables are all there, short and clean.
#include "engine/platform/sound_bank.h"
#include "engine/platform/wav_file.h"
#include "sounds/sound_list.h"
#include "tests/engine/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

class WavFileTest : public ::testing::Test {
protected:
    // The stream is a temporary, closed at the end of its statement, so the file is complete
    // before the path is returned. Binary mode keeps the bytes as given.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = temp.path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    coaster_test::TempFolder temp;
};

TEST_F(WavFileTest, WhatIsWrittenReadsBack) {
    // Six values in two channels make three frames; both ends of the 16-bit range are among them,
    // so clipping would show.
    const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768, 1234};
    const engine::Result<void> written = engine::WriteWav(temp.path() / "a.wav", 48000, 2, samples);
    ASSERT_TRUE(written.ok()) << written.error();
    const engine::Result<engine::WavData> wav = engine::ReadWav(temp.path() / "a.wav");
    ASSERT_TRUE(wav.ok()) << wav.error();
    EXPECT_EQ(wav->sampleRate, 48000);
    EXPECT_EQ(wav->channels, 2);
    EXPECT_EQ(wav->samples, samples);
}

TEST_F(WavFileTest, DamagedFilesAreOneLineNamingTheFile) {
    // A valid file from the writer with one header byte altered, so the sample width is the only
    // thing wrong with it.
    std::string pcm8;
    {
        std::vector<std::int16_t> one{5};
        ASSERT_TRUE(engine::WriteWav(temp.path() / "ok.wav", 48000, 1, one).ok());
        std::ifstream in(temp.path() / "ok.wav", std::ios::binary);
        pcm8.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        pcm8[34] = 8;  // bits per sample
    }
    // The explicit lengths matter: built from the bare literal, a string would end at the first
    // zero byte. short.wav has 20 bytes, and its fmt chunk claims 0xff = 255 more when none
    // follow; noformat.wav stops after WAVE, with no chunk at all.
    const struct {
        std::string name;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"text.wav", "hello, world", "not a WAV file"},
        {"short.wav", std::string("RIFF\x10\0\0\0WAVEfmt \xff\0\0\0", 20), "a chunk runs past the end of the file"},
        {"eight.wav", pcm8, "not 16-bit PCM"},
        {"noformat.wav", std::string("RIFF\x04\0\0\0WAVE", 12), "no format chunk"},
    };
    for (const auto& c : cases) {
        const engine::Result<engine::WavData> wav = engine::ReadWav(Write(c.name, c.bytes));
        ASSERT_FALSE(wav.ok()) << c.name;
        EXPECT_EQ(wav.error(), "'" + (temp.path() / c.name).string() + "': " + c.reason);
    }
    // This name was never written; the message ends in the system's own text for a missing file.
    const engine::Result<engine::WavData> missing = engine::ReadWav(temp.path() / "missing.wav");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(),
              "'" + (temp.path() / "missing.wav").string() + "': cannot be read: No such file or directory");
}

TEST_F(WavFileTest, ASoundThatCannotBeLoadedIsOneMessageAndStaysSilent) {
    // As stereo these are two frames, (16384, 0) and (-16384, 0), whose averages are 8192 and
    // -8192; slow.wav holds the same four values as mono.
    const std::vector<std::int16_t> stereo{16384, 0, -16384, 0};
    ASSERT_TRUE(engine::WriteWav(temp.path() / "good.wav", 48000, 2, stereo).ok());
    ASSERT_TRUE(engine::WriteWav(temp.path() / "slow.wav", 22050, 1, stereo).ok());
    Write("broken.wav", "RIFF");
    const std::vector<std::string_view> names{"good", "broken", "slow"};
    std::vector<std::string> errors;
    const std::vector<engine::SoundClip> clips = engine::LoadSounds(temp.path(), names, errors);
    // A sound that fails keeps its place as an empty clip, so clips can still be indexed by the
    // position of their name. The errors have no such gaps: errors[1] belongs to names[2].
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0].samples, (std::vector<std::int16_t>{8192, -8192})) << "stereo is mixed down";
    EXPECT_TRUE(clips[1].samples.empty());
    EXPECT_TRUE(clips[2].samples.empty());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "sound '" + (temp.path() / "broken.wav").string() + "': not a WAV file; it stays silent");
    EXPECT_EQ(errors[1], "sound '" + (temp.path() / "slow.wav").string() + "': 22050 Hz, not 48000; it stays silent");

    errors.clear();
    // With the folder itself absent, three names give one message instead of three.
    engine::LoadSounds(temp.path() / "nowhere", names, errors);
    EXPECT_EQ(errors, std::vector<std::string>{"no sounds folder at '" + (temp.path() / "nowhere").string() +
                                               "': the game is silent"});
}

// The generator's output, as the build put it beside the executables.
TEST(GeneratedSounds, AllLoadAreShortPeakBelowFullScaleAndLoopsTurnRoundSmoothly) {
    std::vector<std::string> errors;
    const std::vector<engine::SoundClip> clips = engine::LoadSounds(engine::SoundFolder(), sounds::SoundNames, errors);
    EXPECT_EQ(errors, std::vector<std::string>{});
    // The enum value, the name and the clip share one index, so SoundNames has to stay in the
    // order of Sound.
    for (int i = 0; i < sounds::SoundCount; ++i) {
        const auto sound = static_cast<sounds::Sound>(i);
        std::vector<float> s;
        for (const std::int16_t x : clips[static_cast<std::size_t>(i)].samples) s.push_back(x / engine::SoundClip::FullScale);
        const std::string name(sounds::SoundNames[static_cast<std::size_t>(i)]);
        // Stops on an empty clip, as front and back below need at least one sample.
        ASSERT_FALSE(s.empty()) << name;
        const bool music = sound == sounds::Sound::MusicStart || sound == sounds::Sound::MusicPlay;
        // The limits are 12 * 48000 = 576000 samples for music and 96000 for the rest.
        EXPECT_LE(s.size(), (music ? 12u : 2u) * 48000) << name << " is short";
        float peak = 0;
        for (float x : s) peak = std::max(peak, std::abs(x));
        EXPECT_GT(peak, 0.5f) << name;
        EXPECT_LT(peak, 0.85f) << name << " leaves headroom";
        // A new looping sound has to be added here, or it is held to the one-shot rule and must
        // end near zero.
        const bool loop = music || sound == sounds::Sound::SlingStretch || sound == sounds::Sound::Wheels ||
                          sound == sounds::Sound::Chain || sound == sounds::Sound::Rush;
        // A one-shot fades to nothing; a loop's last sample leads on to its first without a click.
        const float seam = loop ? std::abs(s.back() - s.front()) : std::abs(s.back());
        // A loop going from 0.2 back to -0.1 has a seam of 0.3 and passes; a one-shot ending at
        // 0.2 fails.
        EXPECT_LT(seam, loop ? 0.35f : 0.01f) << name;
    }
}

}  // namespace
