// A warm frame of sound allocates nothing: the game's calls (one-shots, loops following their values, the music)
// and the mix of the frame's samples into the recording. Counted here, where the allocation counter is linked.
#include "bench/allocation_counter.h"
#include "engine/platform/audio.h"
#include "engine/platform/audio_mixer.h"
#include "engine/platform/audio_recorder.h"
#include "engine/platform/sound_bank.h"
#include "sounds/sound_list.h"
#include "tests/engine/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sounds::Id;
using sounds::Sound;

TEST(AudioAllocation, AWarmFrameOfSoundAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build allocates through its own runtime";
#endif
    const coaster_test::TempFolder temp;
    std::vector<std::string> errors;
    engine::AudioMixer mixer(engine::LoadSounds(engine::SoundFolder(), sounds::SoundNames, errors));
    ASSERT_EQ(errors, std::vector<std::string>{});
    std::string error;
    const auto recorder = engine::AudioRecorder::Open(temp.path() / "frames.wav", mixer, error);
    ASSERT_TRUE(recorder) << error;
    const engine::Audio::Binding binding(mixer);
    engine::SoundLoop wheels;
    engine::SoundLoop rush;
    const auto frame = [&](int i) {
        // Runs from 1.00 to 1.29 and starts over every 30 frames, so both loops get a changed
        // value in each frame.
        const float pitch = 1 + 0.01f * static_cast<float>(i % 30);
        wheels.Set(0.5f, pitch);
        rush.Set(0.3f, pitch);
        engine::Audio::Play(Id(i % 2 ? Sound::CrateHit2 : Sound::CoinArrive), 0.5f, pitch);
        // Switches the track every 20 frames: MusicPlay at 0, 40 and 80, MusicStart at 20, 60 and
        // 100.
        if (i % 20 == 0) engine::Audio::PlayMusic(Id(i % 40 ? Sound::MusicStart : Sound::MusicPlay), 0.3f);
        recorder->Advance(1.0 / 60);
    };
    wheels.Start(Id(Sound::Wheels), 0.5f, 1);
    rush.Start(Id(Sound::Rush), 0.3f, 1);
    // Thirty frames cover a full pitch cycle, both one-shots and both music tracks, so whatever is
    // set up on first use is set up before counting begins.
    for (int i = 0; i < 30; ++i) frame(i);
    const std::uint64_t before = coaster_bench::AllocationCount();
    // These 120 frames include six music switches, at 40, 60, 80, 100, 120 and 140, so changing
    // tracks has to be free of allocations too.
    for (int i = 30; i < 150; ++i) frame(i);
    EXPECT_EQ(coaster_bench::AllocationCount(), before);
    // Finishing the file comes after the count has been compared, so it may allocate.
    EXPECT_TRUE(recorder->Finish(error)) << error;
}

}  // namespace
