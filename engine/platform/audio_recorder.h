// The headless audio render: mixes on the game's frame clock into a 48 kHz stereo 16-bit WAV file, so the same
// frames give the same file whatever the machine's speed.
#pragma once

#include "engine/platform/wav_file.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

class AudioRecorder {
    struct Key {
        explicit Key() = default;
    };

public:
    // Null with `error` set when the file cannot be written.
    static std::unique_ptr<AudioRecorder> Open(const std::filesystem::path& path, AudioMixer& mixer, std::string& error);
    AudioRecorder(Key, std::unique_ptr<WavWriter> writer, AudioMixer& mixer);

    // Mixes the samples that fall within the next `seconds` of game frames.
    void Advance(double seconds);
    // Closes the file; false with `error` set when a write failed.
    bool Finish(std::string& error);

    std::int64_t framesWritten() const { return written; }

private:
    std::unique_ptr<WavWriter> writer;
    AudioMixer& mixer;
    double elapsed = 0;
    std::int64_t written = 0;
    std::vector<float> mix;
    std::vector<std::int16_t> pcm;
};

}  // namespace engine
