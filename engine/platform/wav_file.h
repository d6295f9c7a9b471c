// WAV files of 16-bit PCM: a streaming writer (the headless audio render, the sound generator) and a reader.
#pragma once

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

// Reads a 16-bit PCM WAV file; on failure, empty with `error` one line naming the file and what is wrong.
std::optional<WavData> ReadWav(const std::filesystem::path& path, std::string& error);

class WavWriter {
    struct Key {
        explicit Key() = default;
    };

public:
    // Creates the file with a header whose sizes Finish fills in; null with `error` set when it cannot.
    static std::unique_ptr<WavWriter> Open(const std::filesystem::path& path, int sampleRate, int channels,
                                           std::string& error);
    WavWriter(Key, std::FILE* file, std::filesystem::path path, int sampleRate, int channels);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Appends interleaved samples.
    void Append(std::span<const std::int16_t> samples);
    // Writes the sizes and closes the file; false with `error` set when any write failed.
    bool Finish(std::string& error);

private:
    std::FILE* file;
    std::filesystem::path path;
    int sampleRate;
    int channels;
    std::uint64_t dataBytes = 0;
    bool failed = false;
};

// The whole file at once; false with `error` set when it cannot be written.
bool WriteWav(const std::filesystem::path& path, int sampleRate, int channels, std::span<const std::int16_t> samples,
              std::string& error);

}  // namespace engine
