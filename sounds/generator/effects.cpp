// The game's effects, one function each: short, soft-edged tones and filtered noise in one toy-like style.
#include "sounds/generator/effects.h"

#include <algorithm>
#include <array>

namespace soundgen {

namespace {

// Every effect peaks here; the game sets their levels against each other.
constexpr float EffectPeak = 0.8f;

// A short burst of band-passed noise: the click at the front of a hit.
Buffer Click(std::uint32_t seed, float seconds, float centre, float q, float decay) {
    Buffer out = Silence(seconds);
    Noise noise(seed);
    Filter filter;
    filter.Set(centre, q);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = filter.Band(noise.Next()) * Pluck(TimeAt(i), 0.0005f, decay);
    return out;
}

// A sine falling from `from` to `to` Hz with time constant `glide`: the body of a thump.
Buffer Drop(float seconds, float from, float to, float glide, float decay) {
    Buffer out = Silence(seconds);
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeAt(i);
        out[i] = osc.Sine(to + (from - to) * std::exp(-t / glide)) * Pluck(t, 0.002f, decay);
    }
    return out;
}

// A voice through three formants: `f0` is its pitch over time, `formants` the vowel.
template <class PitchFn>
Buffer Voice(float seconds, PitchFn f0, std::array<float, 3> formants, std::uint32_t seed) {
    Buffer out = Silence(seconds);
    Oscillator osc;
    Noise breath(seed);
    std::array<Filter, 3> filters;
    const std::array<float, 3> gains{1.0f, 0.6f, 0.3f};
    for (std::size_t k = 0; k < 3; ++k) filters[k].Set(formants[k], 6);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float source = osc.Saw(f0(TimeAt(i)), 24) + 0.15f * breath.Next();
        float sum = 0;
        for (std::size_t k = 0; k < 3; ++k) sum += gains[k] * filters[k].Band(source);
        out[i] = sum;
    }
    return out;
}

}  // namespace

Buffer Mallet(float frequency, float seconds, float decay) {
    Buffer out = Silence(seconds);
    Oscillator body;
    Oscillator overtone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeAt(i);
        out[i] = body.Sine(frequency) * Pluck(t, 0.003f, decay) +
                 0.35f * overtone.Sine(frequency * 4) * Pluck(t, 0.001f, decay * 0.15f);
    }
    return out;
}

Buffer Button() {
    Buffer out = Drop(0.09f, 1800, 1100, 0.008f, 0.022f);
    AddAt(out, Click(11, 0.02f, 4000, 2, 0.003f), 0, 0.3f);
    Finish(out, EffectPeak);
    return out;
}

// A rubbery creak: a buzzing tone through a wobbling band-pass. The game raises its pitch with the pull.
Buffer SlingStretch() {
    Buffer longer = Silence(0.6);
    Oscillator osc;
    Filter filter;
    Noise noise(21);
    for (std::size_t i = 0; i < longer.size(); ++i) {
        const float t = TimeAt(i);
        filter.Set(700 + 250 * std::sin(TwoPi * 4 * t), 3);
        const float source = osc.Saw(110 + 3 * std::sin(TwoPi * 6 * t), 30) + 0.2f * noise.Next();
        longer[i] = filter.Band(source) * (0.8f + 0.2f * std::sin(TwoPi * 8 * t));
    }
    Buffer out = Loop(longer, 0.5);
    Normalize(out, EffectPeak);
    return out;
}

// The band snaps back: a falling twang over a short thwack.
Buffer SlingRelease() {
    Buffer out = Silence(0.45);
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeAt(i);
        const float f = 150 * (1 + 1.5f * std::exp(-t / 0.04f));
        out[i] = (osc.Saw(f, 8) * 0.7f) * Pluck(t, 0.002f, 0.09f);
    }
    AddAt(out, Click(31, 0.05f, 1500, 1.5f, 0.01f), 0, 1.2f);
    Finish(out, EffectPeak);
    return out;
}

// Air rushing past: noise through a band sweeping up and down.
Buffer Whoosh() {
    Buffer out = Silence(0.7);
    Noise noise(41);
    Filter filter;
    const float length = 0.7f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeAt(i);
        const float shape = std::sin(Pi * t / length);
        filter.Set(350 + 2200 * shape * shape, 2.5f);
        out[i] = filter.Band(noise.Next()) * shape * shape;
    }
    Finish(out, EffectPeak);
    return out;
}

// Wheels rolling on the rails: a steady rolling tone at 140 Hz, a low rumble and a clack-clack at every rail joint
// (twice a second). The game speeds the loop up with the ride.
Buffer Wheels() {
    const float length = 1.0f;
    Buffer out = Silence(length);
    Oscillator hum;
    Noise noise(51);
    Filter rumble;
    rumble.Set(180, 0.7f);
    Buffer longer = Silence(1.2);
    for (std::size_t i = 0; i < longer.size(); ++i) longer[i] = 0.6f * rumble.Low(noise.Next());
    out = Loop(longer, length);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += 0.5f * hum.Sine(140);
    for (float at : {0.0f, 0.5f}) {
        const Buffer clack = Click(52 + static_cast<std::uint32_t>(at * 10), 0.04f, 2200, 4, 0.006f);
        AddWrapped(out, clack, at, 1.2f);
        AddWrapped(out, clack, at + 0.09f, 0.9f);
    }
    Normalize(out, EffectPeak);
    return out;
}

// A quick rising chirp: each tap's push.
Buffer Boost() {
    Buffer out = Silence(0.22);
    Oscillator osc;
    Oscillator shimmer;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeAt(i);
        const float f = 500 + 900 * (t / 0.22f);
        out[i] = (osc.Sine(f) + 0.25f * shimmer.Sine(2 * f)) * Pluck(t, 0.005f, 0.07f);
    }
    Finish(out, EffectPeak);
    return out;
}

// A little crowd's "yay": five voices rising, each a little apart.
Buffer Cheer() {
    const float length = 1.1f;
    Buffer out = Silence(length);
    const std::array<float, 5> pitches{230, 262, 294, 330, 247};
    for (std::size_t v = 0; v < pitches.size(); ++v) {
        const float start = 0.03f * static_cast<float>(v);
        const float base = pitches[v];
        const float rate = 5.5f + static_cast<float>(v) * 0.4f;
        Buffer voice = Voice(
            length - start, [base, rate](float t) { return base * (1 + 0.25f * std::min(t / 0.25f, 1.0f)) + 6 * std::sin(TwoPi * rate * t); },
            {700, 1750, 2500}, 61 + static_cast<std::uint32_t>(v));
        for (std::size_t i = 0; i < voice.size(); ++i) voice[i] *= Swell(TimeAt(i), 0.06f, 0.5f, length - start);
        AddAt(out, voice, start, 1);
    }
    Finish(out, EffectPeak);
    return out;
}

// Thrown off: three voices shrieking "aah", rising then falling away.
Buffer Scream() {
    const float length = 1.1f;
    Buffer out = Silence(length);
    const std::array<float, 3> pitches{520, 600, 470};
    for (std::size_t v = 0; v < pitches.size(); ++v) {
        const float base = pitches[v];
        Buffer voice = Voice(
            length, [base](float t) { return base * (1 + 0.15f * std::sin(Pi * std::min(t / 0.4f, 1.0f)) - 0.35f * std::max(t - 0.4f, 0.0f)) + 14 * std::sin(TwoPi * 7 * t); },
            {850, 1250, 2600}, 71 + static_cast<std::uint32_t>(v));
        for (std::size_t i = 0; i < voice.size(); ++i) voice[i] *= Swell(TimeAt(i), 0.05f, 0.45f, length);
        AddAt(out, voice, 0.02f * static_cast<float>(v), 1);
    }
    Finish(out, EffectPeak);
    return out;
}

// A wooden crate knocked: a click exciting the box's few ringing modes over a low thump. Three boxes.
Buffer CrateHit(int variant) {
    static constexpr std::array<std::array<float, 4>, 3> Modes{{
        {{190, 430, 780, 1320}},
        {{160, 370, 690, 1150}},
        {{230, 510, 900, 1500}},
    }};
    const auto& modes = Modes[static_cast<std::size_t>(variant) % Modes.size()];
    Buffer out = Silence(0.25);
    Noise noise(81 + static_cast<std::uint32_t>(variant));
    std::array<Filter, 4> filters;
    for (std::size_t k = 0; k < 4; ++k) filters[k].Set(modes[k], 18.0f - 3.0f * static_cast<float>(k));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float excitation = noise.Next() * Pluck(TimeAt(i), 0.0005f, 0.004f);
        float sum = 0;
        for (std::size_t k = 0; k < 4; ++k) sum += filters[k].Band(excitation) / static_cast<float>(k + 1);
        out[i] = sum;
    }
    AddAt(out, Drop(0.2f, 140, 80, 0.02f, 0.04f), 0, 0.5f);
    AddAt(out, Click(85 + static_cast<std::uint32_t>(variant), 0.02f, 3000, 1, 0.003f), 0, 0.4f);
    Finish(out, EffectPeak);
    return out;
}

// A bubbly pop as a coin springs out of a crate.
Buffer CoinPop() {
    Buffer out = Silence(0.15);
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeAt(i);
        out[i] = osc.Sine(600 + 900 * (1 - std::exp(-t / 0.02f))) * Pluck(t, 0.002f, 0.04f);
    }
    Finish(out, EffectPeak);
    return out;
}

// The coin lands in the counter: a short high chime, a fifth jumping to its octave. The game steps its pitch up
// through a burst.
Buffer CoinArrive() {
    Buffer out = Silence(0.3);
    AddAt(out, Mallet(Note(83), 0.3f, 0.05f), 0, 0.6f);
    AddAt(out, Mallet(Note(88), 0.24f, 0.09f), 0.06f, 1);
    Finish(out, EffectPeak);
    return out;
}

// The wagon hits the ground: a deep falling thump and a puff of dirt.
Buffer Thud() {
    Buffer out = Drop(0.5f, 130, 50, 0.05f, 0.14f);
    Noise noise(91);
    Filter dirt;
    dirt.Set(500, 0.8f);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += 0.5f * dirt.Low(noise.Next()) * Pluck(TimeAt(i), 0.002f, 0.05f);
    Finish(out, EffectPeak);
    return out;
}

// Won: a mallet run up the major chord and the chord ringing out.
Buffer Win() {
    Buffer out = Silence(1.8);
    const std::array<int, 4> run{72, 76, 79, 84};
    for (std::size_t k = 0; k < run.size(); ++k) {
        AddAt(out, Mallet(Note(run[k]), 0.5f, 0.12f), 0.11f * static_cast<float>(k), 0.8f);
    }
    for (int note : {72, 76, 79, 84}) AddAt(out, Mallet(Note(note), 1.3f, 0.4f), 0.5f, 0.45f);
    Finish(out, EffectPeak);
    return out;
}

// Lost: a soft "wah-wah-wah-waah" falling by semitones, the last note wobbling.
Buffer Lose() {
    Buffer out = Silence(1.5);
    const std::array<int, 4> notes{67, 66, 65, 64};
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const bool last = k + 1 == notes.size();
        const float length = last ? 0.75f : 0.24f;
        Buffer note = Silence(length);
        Oscillator osc;
        Filter wah;
        for (std::size_t i = 0; i < note.size(); ++i) {
            const float t = TimeAt(i);
            const float vibrato = last ? 1 + 0.012f * std::sin(TwoPi * 6 * t) : 1;
            wah.Set(400 + 1400 * Pluck(t, 0.06f, 0.12f), 2);
            note[i] = wah.Low(osc.Saw(Note(notes[k]) * vibrato, 12)) * Swell(t, 0.02f, last ? 0.4f : 0.06f, length);
        }
        AddAt(out, note, 0.26f * static_cast<float>(k), 1);
    }
    Finish(out, EffectPeak);
    return out;
}

// A purchase: the till's click and two bright bell notes.
Buffer Purchase() {
    Buffer out = Silence(0.5);
    AddAt(out, Click(101, 0.03f, 5000, 2, 0.005f), 0, 0.6f);
    for (auto [note, at] : {std::pair{88, 0.03f}, std::pair{95, 0.1f}}) {
        Buffer bell = Silence(0.5f - at);
        Oscillator carrier;
        Oscillator modulator;
        for (std::size_t i = 0; i < bell.size(); ++i) {
            const float t = TimeAt(i);
            const float f = Note(note);
            // A bell's inharmonic shimmer: frequency modulation at 3.5 times the note, fading faster than the note.
            const float wobble = 2.0f * Pluck(t, 0.001f, 0.05f) * modulator.Sine(3.5f * f);
            bell[i] = carrier.Sine(f * (1 + 0.02f * wobble)) * Pluck(t, 0.002f, 0.12f) + 0.3f * wobble * Pluck(t, 0.001f, 0.04f) * 0.2f;
        }
        AddAt(out, bell, at, 1);
    }
    Finish(out, EffectPeak);
    return out;
}

// The kicker's boot: a punchy falling thump and a slap.
Buffer Kick() {
    Buffer out = Drop(0.3f, 160, 50, 0.025f, 0.08f);
    AddAt(out, Click(111, 0.04f, 1600, 1.2f, 0.012f), 0, 0.9f);
    Finish(out, EffectPeak);
    return out;
}

// A bounce: a springy "boing", its pitch wobbling as it settles.
Buffer Bounce() {
    Buffer out = Silence(0.4);
    Oscillator osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = TimeAt(i);
        const float f = 190 * (1 + 0.6f * std::exp(-t / 0.04f)) * (1 + 0.06f * std::exp(-t / 0.15f) * std::sin(TwoPi * 16 * t));
        out[i] = osc.Sine(f) * Pluck(t, 0.003f, 0.12f);
    }
    AddAt(out, Drop(0.15f, 110, 60, 0.02f, 0.03f), 0, 0.5f);
    Finish(out, EffectPeak);
    return out;
}

// The lift chain: a ratchet clacking eight times a second over the motor's hum. Its pitch follows the train.
Buffer Chain() {
    Buffer longer = Silence(1.2);
    Oscillator motor;
    Filter smooth;
    smooth.Set(300, 0.7f);
    for (std::size_t i = 0; i < longer.size(); ++i) longer[i] = 0.25f * smooth.Low(motor.Saw(50, 10));
    Buffer out = Loop(longer, 1.0);
    for (int k = 0; k < 8; ++k) {
        const Buffer clack = Click(121 + static_cast<std::uint32_t>(k), 0.05f, 1800 + 150 * static_cast<float>(k % 2), 10, 0.01f);
        AddWrapped(out, clack, 0.125f * static_cast<float>(k), k % 2 ? 0.7f : 1.0f);
    }
    Normalize(out, EffectPeak);
    return out;
}

// The drop's rush of wind: noise through a slowly wandering band over a low roar. Its level follows the speed.
Buffer Rush() {
    Buffer longer = Silence(1.3);
    Noise noise(131);
    Filter band;
    Filter roar;
    roar.Set(150, 0.7f);
    for (std::size_t i = 0; i < longer.size(); ++i) {
        const float t = TimeAt(i);
        band.Set(800 + 300 * std::sin(TwoPi * t), 1.5f);
        const float x = noise.Next();
        longer[i] = band.Band(x) + 0.7f * roar.Low(x);
    }
    Buffer out = Loop(longer, 1.0);
    Normalize(out, EffectPeak);
    return out;
}

}  // namespace soundgen
