// WAV files of 16-bit PCM: a streaming writer (the headless audio render, the sound generator) and a reader.
#include "engine/platform/wav_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// The RIFF header (12), a format chunk (8 + 16) and the data chunk's own header (8).
constexpr std::size_t HeaderBytes = 44;

// Lowest byte first, as WAV stores numbers: 48000 (0xBB80) becomes 80 BB 00 00.
void PutU32(unsigned char* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}
void PutU16(unsigned char* at, std::uint16_t value) {
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}
// Each byte is widened before its shift: a top byte of 0x80 or more shifted by 24 as a plain int
// would reach the sign bit.
std::uint32_t GetU32(const unsigned char* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
std::uint16_t GetU16(const unsigned char* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

std::array<unsigned char, HeaderBytes> Header(int sampleRate, int channels, std::uint32_t dataBytes) {
    std::array<unsigned char, HeaderBytes> h{};
    std::memcpy(h.data(), "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so it is the remaining 36 header bytes plus
    // the samples.
    PutU32(h.data() + 4, 36 + dataBytes);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    PutU32(h.data() + 16, 16);
    PutU16(h.data() + 20, 1);  // PCM
    PutU16(h.data() + 22, static_cast<std::uint16_t>(channels));
    PutU32(h.data() + 24, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, then bytes per frame, at 2 bytes a sample: 48000 Hz stereo gives 192000
    // and 4.
    PutU32(h.data() + 28, static_cast<std::uint32_t>(sampleRate * channels * 2));
    PutU16(h.data() + 32, static_cast<std::uint16_t>(channels * 2));
    PutU16(h.data() + 34, 16);
    std::memcpy(h.data() + 36, "data", 4);
    PutU32(h.data() + 40, dataBytes);
    return h;
}

}  // namespace

Result<WavData> ReadWav(const std::filesystem::path& path) {
    const std::string name = "'" + path.string() + "'";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Failure{name + ": cannot be read: " + std::strerror(errno)};
    }
    // Read whole in one go: the game's music is close to a megabyte.
    std::vector<unsigned char> bytes;
    // The length comes from seeking to the end; a failed tellg gives -1, which leaves the buffer
    // empty and ends as "not a WAV file".
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    if (length > 0) {
        bytes.resize(static_cast<std::size_t>(length));
        in.read(reinterpret_cast<char*>(bytes.data()), length);
        if (!in) return Failure{name + ": cannot be read: " + std::strerror(errno)};
    }
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return Failure{name + ": not a WAV file"};
    }
    WavData wav;
    bool haveFormat = false;
    std::size_t at = 12;
    // Walks the chunks, each a 4-byte tag, a 4-byte size and a body, until the first data chunk;
    // unknown tags are stepped over.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = GetU32(bytes.data() + at + 4);
        const unsigned char* const body = bytes.data() + at + 8;
        // The loop condition guarantees at + 8 bytes, so this subtraction cannot wrap; past this
        // check the whole body may be read.
        if (size > bytes.size() - at - 8) {
            return Failure{name + ": a chunk runs past the end of the file"};
        }
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (GetU16(body) != 1 || GetU16(body + 14) != 16) {
                return Failure{name + ": not 16-bit PCM"};
            }
            wav.channels = GetU16(body + 2);
            wav.sampleRate = static_cast<int>(GetU32(body + 4));
            // Zero channels count as no format, so a successful read always has a channel count
            // callers can divide by.
            haveFormat = wav.channels > 0;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (!haveFormat) {
                return Failure{name + ": the samples come before the format"};
            }
            // An odd last byte is not half a sample to keep: a size of 7 gives 3 samples.
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i) {
                wav.samples[i] = static_cast<std::int16_t>(GetU16(body + 2 * i));
            }
            return wav;
        }
        // Chunk bodies are padded to an even length that the size leaves out: a size of 5 moves on
        // by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return Failure{name + (haveFormat ? ": no samples" : ": no format chunk")};
}

WavWriter::WavWriter(Key, std::FILE* file, std::filesystem::path path, int sampleRate, int channels)
    : file(file), path(std::move(path)), sampleRate(sampleRate), channels(channels) {}

Result<std::unique_ptr<WavWriter>> WavWriter::Open(const std::filesystem::path& path, int sampleRate, int channels) {
    std::FILE* const file = std::fopen(path.c_str(), "wb");
    if (!file) return Failure{"cannot write '" + path.string() + "': " + std::strerror(errno)};
    auto writer = std::make_unique<WavWriter>(Key{}, file, path, sampleRate, channels);
    // Finish rewrites it with the sizes.
    const auto header = Header(sampleRate, channels, 0);
    // A failed header write still returns a writer; the failure is remembered and Finish reports
    // it.
    writer->failed = std::fwrite(header.data(), 1, header.size(), file) != header.size();
    return writer;
}

// Without Finish the file is closed with its first header, whose sizes still say there are no
// samples.
WavWriter::~WavWriter() {
    if (file) std::fclose(file);
}

// After Finish the file is null and further samples are ignored. A failed write does not stop the
// loop; it sets the flag that Finish turns into an error.
void WavWriter::Append(std::span<const std::int16_t> samples) {
    if (!file || samples.empty()) return;
    // Little-endian on disk whatever the machine.
    std::array<unsigned char, 4096> buffer;
    std::size_t done = 0;
    while (done < samples.size()) {
        // At most 2048 samples fit the buffer, so 5000 go out as 2048, 2048 and 904.
        const std::size_t count = std::min(buffer.size() / 2, samples.size() - done);
        for (std::size_t i = 0; i < count; ++i) PutU16(buffer.data() + 2 * i, static_cast<std::uint16_t>(samples[done + i]));
        if (std::fwrite(buffer.data(), 2, count, file) != count) failed = true;
        done += count;
    }
    dataBytes += 2 * samples.size();
}

Result<void> WavWriter::Finish() {
    // A repeated call does not touch the file; it repeats the outcome of the first.
    if (!file) return failed ? Result<void>(Failure{"cannot write '" + path.string() + "'"}) : Result<void>();
    const auto header = Header(sampleRate, channels, static_cast<std::uint32_t>(dataBytes));
    if (std::fseek(file, 0, SEEK_SET) != 0 || std::fwrite(header.data(), 1, header.size(), file) != header.size()) {
        failed = true;
    }
    // Closing flushes buffered bytes, so a full disk may show only here.
    if (std::fclose(file) != 0) failed = true;
    // Keeps the destructor from closing the file a second time.
    file = nullptr;
    if (failed) return Failure{"cannot write '" + path.string() + "': " + std::strerror(errno)};
    return {};
}

Result<void> WriteWav(const std::filesystem::path& path, int sampleRate, int channels,
                      std::span<const std::int16_t> samples) {
    Result<std::unique_ptr<WavWriter>> writer = WavWriter::Open(path, sampleRate, channels);
    if (!writer) return Failure{writer.error()};
    writer.value()->Append(samples);
    return writer.value()->Finish();
}

}  // namespace engine
