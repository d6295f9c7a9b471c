// The two music loops: a gentle one for the start page and a livelier one for play. Notes that ring past the loop's
// end carry over onto its start, so each loop turns round seamlessly.
#include "sounds/generator/music.h"

#include "sounds/generator/effects.h"

#include <array>

namespace soundgen {

namespace {

constexpr float MusicPeak = 0.7f;

using Chord = std::array<int, 3>;

// A soft plucked bass note.
Buffer Bass(int note, float seconds) {
    Buffer out = Silence(seconds);
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeAt(i);
        out[i] = osc.Triangle(Note(note)) * Pluck(t, 0.006f, seconds * 0.4f);
    }
    return out;
}

// A chord held for a bar: detuned soft triangles swelling in and out.
Buffer Pad(const Chord& chord, float seconds) {
    Buffer out = Silence(seconds);
    for (int note : chord) {
        Oscillator a;
        Oscillator b;
        const float f = Note(note);
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] += (a.Triangle(f * 1.003f) + b.Triangle(f * 0.997f)) * Swell(TimeAt(i), seconds * 0.3f, seconds * 0.3f, seconds);
        }
    }
    Filter soft;
    soft.Set(1200, 0.7f);
    for (float& x : out) x = soft.Low(x);
    return out;
}

Buffer Tick(std::uint32_t seed) {
    Buffer out = Silence(0.05);
    Noise noise(seed);
    Filter bright;
    bright.Set(7000, 1);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = bright.High(noise.Next()) * Pluck(TimeAt(i), 0.0005f, 0.01f);
    return out;
}

Buffer Thump() {
    Buffer out = Silence(0.25);
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeAt(i);
        out[i] = osc.Sine(50 + 70 * std::exp(-t / 0.03f)) * Pluck(t, 0.002f, 0.07f);
    }
    return out;
}

}  // namespace

Buffer MusicStart() {
    const float beat = 0.6f;  // 100 beats a minute
    const std::array<Chord, 4> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}};
    const std::array<int, 8> arpeggio{0, 1, 2, 1, 0, 1, 2, 1};
    Buffer out = Silence(16 * beat);
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& chord = chords[bar];
        const float start = 4 * beat * static_cast<float>(bar);
        AddWrapped(out, Pad(chord, 4 * beat), start, 0.12f);
        AddWrapped(out, Bass(chord[0] - 12, 2 * beat), start, 0.5f);
        AddWrapped(out, Bass(chord[0] - 12, 2 * beat), start + 2 * beat, 0.4f);
        for (std::size_t k = 0; k < arpeggio.size(); ++k) {
            const int note = chord[static_cast<std::size_t>(arpeggio[k])] + 12;
            AddWrapped(out, Mallet(Note(note), 0.8f, 0.25f), start + 0.5f * beat * static_cast<float>(k),
                       k % 4 == 0 ? 0.45f : 0.3f);
        }
    }
    Normalize(out, MusicPeak);
    return out;
}

Buffer MusicPlay() {
    const float beat = 0.5f;  // 120 beats a minute
    const std::array<Chord, 4> chords{{{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}};
    // The tune over each bar, in eighths: an index into the chord (3 is its root an octave up), -1 a rest.
    const std::array<int, 8> tune{2, -1, 1, 2, 3, -1, 2, 1};
    Buffer out = Silence(16 * beat);
    const Buffer thump = Thump();
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& chord = chords[bar];
        const float start = 4 * beat * static_cast<float>(bar);
        AddWrapped(out, Pad(chord, 4 * beat), start, 0.08f);
        for (int k = 0; k < 8; ++k) {
            const float at = start + 0.5f * beat * static_cast<float>(k);
            AddWrapped(out, Bass(chord[0] - 12 + (k % 2 ? 12 : 0), 0.5f * beat), at, 0.45f);
            if (k % 2) AddWrapped(out, Tick(200 + static_cast<std::uint32_t>(bar * 8) + static_cast<std::uint32_t>(k)), at, 0.25f);
            if (k % 4 == 0) AddWrapped(out, thump, at, 0.6f);
            const int step = tune[static_cast<std::size_t>(k)];
            if (step >= 0) {
                const int note = (step == 3 ? chord[0] + 12 : chord[static_cast<std::size_t>(step)]) + 12;
                AddWrapped(out, Mallet(Note(note), 0.6f, 0.16f), at, 0.4f);
            }
        }
    }
    Normalize(out, MusicPeak);
    return out;
}

}  // namespace soundgen
