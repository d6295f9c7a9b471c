// The headless audio render: mixes on the game's frame clock into a 48 kHz stereo 16-bit WAV file.
#include "engine/platform/audio_recorder.h"

#include "engine/platform/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

namespace {
// Frames mixed per Render call: a 60 Hz frame is 800.
constexpr std::size_t ChunkFrames = 1024;
}  // namespace

std::unique_ptr<AudioRecorder> AudioRecorder::Open(const std::filesystem::path& path, AudioMixer& mixer,
                                                   std::string& error) {
    std::unique_ptr<WavWriter> writer = WavWriter::Open(path, AudioMixer::SampleRate, 2, error);
    if (!writer) return nullptr;
    return std::make_unique<AudioRecorder>(Key{}, std::move(writer), mixer);
}

// Both buffers hold one full chunk of interleaved stereo, two samples per frame. The mixer is kept
// by reference, so it must outlive the recorder.
AudioRecorder::AudioRecorder(Key, std::unique_ptr<WavWriter> writer, AudioMixer& mixer)
    : writer(std::move(writer)), mixer(mixer), mix(2 * ChunkFrames), pcm(2 * ChunkFrames) {}

void AudioRecorder::Advance(double seconds) {
    // A negative step counts as zero, so the clock never runs backwards.
    elapsed += std::max(seconds, 0.0);
    // Rounding the running total, not each step, keeps errors from piling up: three steps of 1/144
    // s from the start give 333, 334 and 333 frames, exactly 1000.
    const auto due = static_cast<std::int64_t>(std::llround(elapsed * AudioMixer::SampleRate));
    while (written < due) {
        // Longer steps are split to fit the buffers: 2400 due frames are mixed as 1024, 1024 and
        // 352.
        const auto frames = static_cast<std::size_t>(std::min<std::int64_t>(due - written, ChunkFrames));
        const std::span<float> block(mix.data(), 2 * frames);
        mixer.Render(block);
        for (std::size_t i = 0; i < block.size(); ++i) {
            // Without the clamp, a sample beyond full scale would not fit 16 bits; -1 becomes
            // -32767.
            pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(block[i], -1.0f, 1.0f) * 32767.0f));
        }
        writer->Append(std::span<const std::int16_t>(pcm.data(), block.size()));
        written += static_cast<std::int64_t>(frames);
    }
}

bool AudioRecorder::Finish(std::string& error) { return writer->Finish(error); }

}  // namespace engine
