// The generator's small synthesiser: oscillators, envelopes, noise and filters on mono 48 kHz buffers.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

namespace soundgen {

constexpr int Rate = 48000;
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float TwoPi = 2 * Pi;

using Buffer = std::vector<float>;

inline Buffer Silence(double seconds) { return Buffer(static_cast<std::size_t>(seconds * Rate), 0.0f); }
inline float TimeAt(std::size_t i) { return static_cast<float>(i) / Rate; }

// A fixed-seed generator: the same sounds on every build.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 1) {}
    // -1..1
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state;
};

// Attack then exponential decay (time constant `decay`).
inline float Pluck(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Rises over `attack`, holds, falls over `release` to end at `length`.
inline float Swell(float t, float attack, float release, float length) {
    if (t < 0 || t > length) return 0;
    if (t < attack) return t / attack;
    if (t > length - release) return (length - t) / release;
    return 1;
}

// A sine whose phase follows a changing frequency.
class Oscillator {
public:
    float Sine(float frequency) {
        const float value = std::sin(phase);
        Advance(frequency);
        return value;
    }
    // A soft triangle (rounded by its few odd harmonics).
    float Triangle(float frequency) {
        const float value = std::sin(phase) - std::sin(3 * phase) / 9 + std::sin(5 * phase) / 25;
        Advance(frequency);
        return value * 0.9f;
    }
    float Saw(float frequency, int harmonics) {
        float value = 0;
        for (int k = 1; k <= harmonics; ++k) value += std::sin(static_cast<float>(k) * phase) / static_cast<float>(k);
        Advance(frequency);
        return value * 0.6f;
    }

private:
    void Advance(float frequency) {
        phase += TwoPi * frequency / Rate;
        if (phase > TwoPi) phase -= TwoPi;
    }
    float phase = 0;
};

// A state-variable filter: low, band and high pass from one state.
class Filter {
public:
    // `q` above 0.5; higher rings longer.
    void Set(float cutoff, float q) {
        f = 2 * std::sin(Pi * std::fmin(cutoff, Rate / 6.0f) / Rate);
        damping = 1 / q;
    }
    float Low(float x) {
        Step(x);
        return low;
    }
    float Band(float x) {
        Step(x);
        return band;
    }
    float High(float x) {
        Step(x);
        return high;
    }

private:
    void Step(float x) {
        low += f * band;
        high = x - low - damping * band;
        band += f * high;
    }
    float f = 0.1f;
    float damping = 1;
    float low = 0;
    float band = 0;
    float high = 0;
};

// Adds `source` into `target` from `at` seconds, wrapping round the end (so a loop's ringing tail lands on its start).
inline void AddWrapped(Buffer& target, const Buffer& source, float at, float gain) {
    auto index = static_cast<std::size_t>(at * Rate);
    for (float x : source) {
        target[index % target.size()] += x * gain;
        ++index;
    }
}

inline void AddAt(Buffer& target, const Buffer& source, float at, float gain) {
    const auto start = static_cast<std::size_t>(at * Rate);
    for (std::size_t i = 0; i < source.size() && start + i < target.size(); ++i) target[start + i] += source[i] * gain;
}

// Scales to the peak and fades the last few milliseconds, so no sound ends on a click.
void Finish(Buffer& buffer, float peak);
// Makes a loop of `seconds` from a longer buffer: its overrun is cross-faded onto its start.
Buffer Loop(const Buffer& longer, double seconds);
// Scales to the peak only (loops have no ends to fade).
void Normalize(Buffer& buffer, float peak);

// Frequency of a MIDI note (69 = A4 = 440 Hz).
inline float Note(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

}  // namespace soundgen
