// The audio thread's cost per second of game: the mixer rendering a busy ride (three loops following the game,
// a one-shot every frame, the music cross-fading), with the game thread's sends.
#include "bench/allocation_counter.h"
#include "engine/platform/audio_mixer.h"
#include "engine/platform/sound_bank.h"
#include "sounds/sound_list.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace coaster_bench {
namespace {

using sounds::Id;
using sounds::Sound;

std::vector<engine::SoundClip> GameSounds() {
    std::vector<std::string> errors;
    return engine::LoadSounds(engine::SoundFolder(), sounds::SoundNames, errors);
}

// One iteration: one second of game at 60 frames, each frame's 800 samples mixed after its sends.
void BM_MixOneSecondOfABusyRide(benchmark::State& state) {
    engine::AudioMixer mixer(GameSounds());
    const int wheels = mixer.StartLoop(Id(Sound::Wheels), 0.5f, 1);
    const int rush = mixer.StartLoop(Id(Sound::Rush), 0.3f, 1);
    const int chain = mixer.StartLoop(Id(Sound::Chain), 0.3f, 1);
    mixer.PlayMusic(Id(Sound::MusicPlay), 1);
    std::vector<float> block(2 * 800);
    mixer.Render(block);
    int frame = 0;
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        for (int f = 0; f < 60; ++f, ++frame) {
            const float pitch = 1 + 0.3f * static_cast<float>(frame % 120) / 120;
            mixer.SetLoop(wheels, 0.5f, pitch);
            mixer.SetLoop(rush, 0.3f, pitch);
            mixer.SetLoop(chain, 0.3f, pitch);
            mixer.Play(Id(frame % 2 ? Sound::CrateHit1 : Sound::Boost), 0.5f, pitch);
            if (frame % 300 == 0) mixer.PlayMusic(Id(frame % 600 ? Sound::MusicStart : Sound::MusicPlay), 1);
            mixer.Render(block);
        }
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["allocs_per_second"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixOneSecondOfABusyRide)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace coaster_bench
