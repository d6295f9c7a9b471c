// WAV files of 16-bit PCM: a streaming writer (the headless audio render, the sound generator) and a reader.
#pragma once

#include "engine/core/result.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

// Reads a 16-bit PCM WAV file; a failure is one line naming the file and what is wrong.
Result<WavData> ReadWav(const std::filesystem::path& path);

class WavWriter {
    struct Key {
        explicit Key() = default;
    };

public:
    // Creates the file with a header whose sizes Finish fills in; fails when it cannot.
    static Result<std::unique_ptr<WavWriter>> Open(const std::filesystem::path& path, int sampleRate, int channels);
    WavWriter(Key, std::FILE* file, std::filesystem::path path, int sampleRate, int channels);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Appends interleaved samples.
    void Append(std::span<const std::int16_t> samples);
    // Writes the sizes and closes the file; fails when any write failed.
    Result<void> Finish();

private:
    std::FILE* file;
    std::filesystem::path path;
    int sampleRate;
    int channels;
    std::uint64_t dataBytes = 0;
    bool failed = false;
};

// The whole file at once; fails when it cannot be written.
Result<void> WriteWav(const std::filesystem::path& path, int sampleRate, int channels,
                      std::span<const std::int16_t> samples);

}  // namespace engine
