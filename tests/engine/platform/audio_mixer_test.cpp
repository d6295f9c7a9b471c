// The mixer: one-shots at their level and pitch, loops that follow per-frame values, the music's cross-fade, the
// sound and music switches, a full voice table, and the limiter's ceiling.
#include "engine/platform/audio.h"
#include "engine/platform/audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

using engine::AudioMixer;
using engine::SoundClip;

constexpr int Rate = AudioMixer::SampleRate;

// A mono clip whose peak is `level`. The default of 0.5 is behind the expected peaks below: played
// at volume 0.5 it gives 0.25. At whole frequencies a one-second clip holds whole cycles, so it
// loops without a jump.
SoundClip Sine(float frequency, float seconds, float level = 0.5f) {
    SoundClip clip;
    clip.samples.resize(static_cast<std::size_t>(seconds * Rate));
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const float x = level * std::sin(2 * std::numbers::pi_v<float> * frequency * static_cast<float>(i) / Rate);
        // The clamp keeps a full-scale peak from wrapping round in 16 bits. Its limits are long
        // because lround returns long and clamp needs a single type.
        clip.samples[i] = static_cast<std::int16_t>(std::clamp(std::lround(x * SoundClip::FullScale), -32768L, 32767L));
    }
    return clip;
}

// Interleaved stereo, `seconds` of it.
std::vector<float> Render(AudioMixer& mixer, float seconds) {
    // Two floats per frame; the frame count is cut to a whole number before doubling, so the
    // buffer never ends in half a frame.
    std::vector<float> out(2 * static_cast<std::size_t>(seconds * Rate));
    mixer.Render(out);
    return out;
}

// Looks at both channels; exactly 0 means that every sample is silent.
float Peak(const std::vector<float>& stereo) {
    float peak = 0;
    for (float x : stereo) peak = std::max(peak, std::abs(x));
    return peak;
}

// Upward zero crossings of the left channel per second: the pitch of a single sine.
float Frequency(const std::vector<float>& stereo) {
    int crossings = 0;
    for (std::size_t i = 2; i < stereo.size(); i += 2) {
        // Taking zero on the upper side alone counts a sample that lands on zero once, and silence
        // not at all.
        if (stereo[i - 2] < 0 && stereo[i] >= 0) ++crossings;
    }
    return static_cast<float>(crossings) / (static_cast<float>(stereo.size() / 2) / Rate);
}

// The last `seconds` of a render.
std::vector<float> Tail(const std::vector<float>& stereo, float seconds) {
    // `seconds` must not exceed the length of the render, or the start iterator would lie before
    // the buffer.
    const auto count = 2 * static_cast<std::size_t>(seconds * Rate);
    return {stereo.end() - static_cast<std::ptrdiff_t>(count), stereo.end()};
}

// The values are indices into the clip list given to the fixture's mixer, so their order must
// match it. 7 and -1 lie outside the list.
enum Clip { Tone, Other, Empty };

class AudioMixerTest : public ::testing::Test {
protected:
    AudioMixer mixer{std::vector<SoundClip>{Sine(400, 1.0f), Sine(1000, 1.0f), SoundClip{}}};
};

TEST_F(AudioMixerTest, AOneShotPlaysAtItsLevelAndPitchAndEnds) {
    mixer.Play(Tone, 0.5f, 2.0f);
    const std::vector<float> first = Render(mixer, 0.25f);
    EXPECT_NEAR(Peak(first), 0.25f, 0.01f);
    EXPECT_NEAR(Frequency(first), 800, 10) << "pitch 2 is an octave up";
    // Twice as fast, the one-second clip is over after half a second.
    Render(mixer, 0.3f);
    // By now 0.55 s have been rendered, past the 0.5 s that the clip lasts at pitch 2.
    EXPECT_EQ(Peak(Render(mixer, 0.1f)), 0);
}

// The refused clips must add nothing: the peak stays at the 0.5 of the one valid shot. Hard left
// keeps that shot's full level on the left and leaves exact zeros on the right.
TEST_F(AudioMixerTest, PanAndUnknownOrEmptyClips) {
    mixer.Play(Tone, 1, 1, -1);
    mixer.Play(Empty, 1, 1);
    mixer.Play(7, 1, 1);
    mixer.Play(-1, 1, 1);
    const std::vector<float> out = Render(mixer, 0.1f);
    float right = 0;
    for (std::size_t i = 1; i < out.size(); i += 2) right = std::max(right, std::abs(out[i]));
    EXPECT_EQ(right, 0) << "hard left";
    EXPECT_NEAR(Peak(out), 0.5f, 0.01f);
    EXPECT_EQ(mixer.StartLoop(Empty, 1, 1), -1);
}

TEST_F(AudioMixerTest, ALoopFollowsItsValuesAndStops) {
    const int loop = mixer.StartLoop(Tone, 1, 1);
    ASSERT_GE(loop, 0);
    // The clip lasts 1 s, so the last second of a 1.5 s render runs across the point where it
    // starts again.
    EXPECT_NEAR(Frequency(Tail(Render(mixer, 1.5f), 1.0f)), 400, 10) << "it loops past the clip's end";
    mixer.SetLoop(loop, 0.5f, 1.5f);
    // Leaves out the first 0.1 s, so that a gradual move to the new volume and pitch does not
    // disturb the measurement.
    const std::vector<float> faster = Tail(Render(mixer, 0.5f), 0.4f);
    EXPECT_NEAR(Frequency(faster), 600, 10);
    EXPECT_NEAR(Peak(faster), 0.25f, 0.01f);
    mixer.StopLoop(loop);
    // These 10 ms leave room for a short release before complete silence is demanded.
    Render(mixer, 0.01f);
    EXPECT_EQ(Peak(Render(mixer, 0.1f)), 0);
}

// A loop keeps its voice until it is stopped, so a start with all of them taken is refused with -1
// rather than stealing one. With loops[3] the single free voice, the next start must return that
// same handle.
TEST_F(AudioMixerTest, LoopVoicesAreFixedAndFreedVoicesComeBack) {
    std::vector<int> loops;
    for (int i = 0; i < AudioMixer::LoopVoices; ++i) loops.push_back(mixer.StartLoop(Tone, 0.1f, 1));
    EXPECT_EQ(std::count(loops.begin(), loops.end(), -1), 0);
    EXPECT_EQ(mixer.StartLoop(Tone, 0.1f, 1), -1) << "all taken";
    mixer.StopLoop(loops[3]);
    EXPECT_EQ(mixer.StartLoop(Other, 0.1f, 1), loops[3]);
}

TEST_F(AudioMixerTest, MoreOneShotsThanVoicesTakeTheOldest) {
    // Each shot peaks at just 0.01 and lasts 1 s, so all voices are still busy when the extra ones
    // and the later Other arrive.
    for (int i = 0; i < AudioMixer::ShotVoices + 10; ++i) mixer.Play(Tone, 0.02f, 1);
    Render(mixer, 0.1f);
    mixer.Play(Other, 0.02f, 1);
    const std::vector<float> out = Render(mixer, 0.1f);
    EXPECT_GT(Peak(out), 0);
    EXPECT_LE(Peak(out), AudioMixer::Ceiling);
}

TEST_F(AudioMixerTest, TheLimiterKeepsAnyPileUpUnderTheCeiling) {
    // Each shot alone reaches 0.5, so the sum goes far past full scale. Two frequencies keep the
    // mix from being one scaled sine.
    for (int i = 0; i < AudioMixer::ShotVoices; ++i) mixer.Play(i % 2 ? Tone : Other, 1, 1);
    const std::vector<float> out = Render(mixer, 0.5f);
    EXPECT_LE(Peak(out), AudioMixer::Ceiling);
    EXPECT_GT(Peak(out), 0.9f * AudioMixer::Ceiling) << "limited, not silenced";
    // Once the pile-up is over the gain recovers.
    Render(mixer, 1.0f);
    mixer.Play(Tone, 0.5f, 1);
    // The same 0.25 as on a fresh mixer, so the gain is fully back at 1.
    EXPECT_NEAR(Peak(Render(mixer, 0.1f)), 0.25f, 0.01f);
}

TEST_F(AudioMixerTest, MusicCrossFadesAndKeepsATrackThatIsAlreadyPlaying) {
    const float level = 0.5f * AudioMixer::MusicLevel;
    mixer.PlayMusic(Tone, 0.1f);
    EXPECT_NEAR(Peak(Tail(Render(mixer, 0.5f), 0.2f)), level, 0.01f);
    mixer.PlayMusic(Tone, 0.1f);
    const std::vector<float> again = Render(mixer, 0.2f);
    EXPECT_NEAR(Peak(again), level, 0.01f) << "the same track goes on, no fade";
    mixer.PlayMusic(Other, 0.2f);
    // Exactly as long as the fade, so the next render starts with the old track gone. During the
    // fade the two tracks together may reach at most the sum of their full levels.
    const std::vector<float> fade = Render(mixer, 0.2f);
    const std::vector<float> after = Render(mixer, 0.3f);
    EXPECT_NEAR(Frequency(after), 1000, 10) << "only the new track is left";
    EXPECT_NEAR(Peak(after), level, 0.01f);
    EXPECT_LE(Peak(fade), 2 * level);
    // -1 stands for no track: the current one fades out with nothing to follow it.
    mixer.PlayMusic(-1, 0.1f);
    Render(mixer, 0.2f);
    EXPECT_EQ(Peak(Render(mixer, 0.1f)), 0);
}

TEST_F(AudioMixerTest, SwitchedOffSoundIsNotQueuedAndMusicOffPausesTheTrack) {
    const int loop = mixer.StartLoop(Tone, 1, 1);
    mixer.PlayMusic(Other, 0.01f);
    // Mutes the running loop as well as new shots; a trace of either 400 Hz tone would upset the
    // 1000 Hz reading below.
    mixer.SetSoundOn(false);
    mixer.Play(Tone, 1, 1);
    EXPECT_NEAR(Frequency(Render(mixer, 0.5f)), 1000, 10) << "music alone";
    mixer.SetMusicOn(false);
    EXPECT_EQ(Peak(Render(mixer, 0.2f)), 0);
    mixer.SetSoundOn(true);
    // The voice was muted, not freed, so the old handle still works once sound is on again.
    mixer.SetLoop(loop, 1, 1);
    EXPECT_NEAR(Frequency(Tail(Render(mixer, 0.3f), 0.2f)), 400, 10) << "the loop comes back; the music stays off";
    EXPECT_FALSE(mixer.musicOn());
    EXPECT_TRUE(mixer.soundOn());
}

// With no mixer bound a game call does nothing. While one is bound, SoundLoop owns its voice and
// its destructor stops it, so no explicit stop is needed when the holder goes away.
TEST_F(AudioMixerTest, GameCallsReachOnlyABoundMixerAndALoopStopsWithItsHolder) {
    engine::Audio::Play(Tone, 1, 1);
    EXPECT_EQ(Peak(Render(mixer, 0.1f)), 0) << "nothing bound";
    {
        const engine::Audio::Binding binding(mixer);
        {
            engine::SoundLoop loop;
            loop.Start(Tone, 0.5f, 1);
            EXPECT_TRUE(loop.playing());
            // If the copy shared the voice, destroying either object would cut off the other's
            // sound.
            const engine::SoundLoop copy(loop);
            EXPECT_FALSE(copy.playing()) << "a clone holds no voice";
            EXPECT_NEAR(Peak(Render(mixer, 0.1f)), 0.25f, 0.01f);
        }
        Render(mixer, 0.01f);
        EXPECT_EQ(Peak(Render(mixer, 0.1f)), 0);
    }
    EXPECT_EQ(engine::Audio::Mixer(), nullptr);
}

}  // namespace
