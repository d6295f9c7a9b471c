// The game's sounds from their files: one WAV per sound (48 kHz, 16-bit, mono or stereo) in the sounds folder.
#include "engine/platform/sound_bank.h"

#include "engine/platform/audio_mixer.h"
#include "engine/platform/wav_file.h"

#include <cmath>
#include <cstdint>
#include <system_error>
#include <utility>

namespace engine {

// Follows Linux's /proc/self/exe link to the running binary; if the link cannot be read, the
// folder is "sounds" under the working directory.
std::filesystem::path SoundFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path(".") : executable.parent_path()) / "sounds";
}

std::vector<SoundClip> LoadSounds(const std::filesystem::path& folder, std::span<const std::string_view> names,
                                  std::vector<std::string>& errors) {
    // All clips exist up front, so a skipped sound leaves an empty clip at its own index and the
    // later ones still match their names.
    std::vector<SoundClip> clips(names.size());
    std::error_code code;
    if (!std::filesystem::is_directory(folder, code)) {
        errors.push_back("no sounds folder at '" + folder.string() + "': the game is silent");
        return clips;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::filesystem::path file = folder / (std::string(names[i]) + ".wav");
        Result<WavData> wav = ReadWav(file);
        std::string error = wav ? std::string() : wav.error();
        // Nothing is resampled here, so a file at another rate is refused. ReadWav succeeds only
        // with at least one channel, so the division by channels below never meets zero.
        if (wav && wav->sampleRate != AudioMixer::SampleRate) {
            error = "'" + file.string() + "': " + std::to_string(wav->sampleRate) + " Hz, not " +
                    std::to_string(AudioMixer::SampleRate);
        } else if (wav && wav->channels > 2) {
            error = "'" + file.string() + "': " + std::to_string(wav->channels) + " channels, not 1 or 2";
        }
        if (!error.empty()) {
            errors.push_back("sound " + error + "; it stays silent");
            continue;
        }
        const auto channels = static_cast<std::size_t>(wav->channels);
        std::vector<std::int16_t>& samples = clips[i].samples;
        // Mono samples are already in the clip's layout, so the buffer is moved instead of copied.
        if (channels == 1) {
            samples = std::move(wav->samples);
            continue;
        }
        // Stereo is mixed down to the nearest 16-bit sample.
        samples.resize(wav->samples.size() / channels);
        for (std::size_t frame = 0; frame < samples.size(); ++frame) {
            // The sum is wider than 16 bits, so two loud samples cannot overflow it, and their
            // mean fits again: 100 and 103 give 101.5, stored as 102 because lround takes halves
            // away from zero.
            long sum = 0;
            for (std::size_t c = 0; c < channels; ++c) sum += wav->samples[frame * channels + c];
            samples[frame] = static_cast<std::int16_t>(std::lround(static_cast<double>(sum) / static_cast<double>(channels)));
        }
    }
    return clips;
}

}  // namespace engine
