// The game's mix: fixed voices for one-shots and for loops that follow the game, two music voices that cross-fade,
// and a limiter that keeps every sample under Ceiling.
#include "engine/platform/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// A clip's 16-bit sample as the mix's float (a power of two: exact).
constexpr float SampleScale = 1.0f / SoundClip::FullScale;
// Volume and pitch changes glide over one block, so a voice never clicks when it starts, stops or follows a value.
constexpr int BlockFrames = 240;  // 5 ms
// The limiter lets go of a peak over about 150 ms.
const float LimiterRelease = std::exp(-1.0f / (0.15f * AudioMixer::SampleRate));

void PanGains(float volume, float pan, float& left, float& right) {
    const float p = std::clamp(pan, -1.0f, 1.0f);
    left = volume * std::min(1.0f, 1.0f - p);
    right = volume * std::min(1.0f, 1.0f + p);
}

}  // namespace

// Playing voices hold pointers into this vector and its samples, so it must not be resized or
// changed while the audio thread renders.
AudioMixer::AudioMixer(std::vector<SoundClip> clips) : clips(std::move(clips)) {}

// Never waits for room: a command that finds the queue full is counted and lost.
void AudioMixer::Send(const AudioCommand& command) {
    if (!queue.Push(command)) ++dropped;
}

// The gate for every clip index sent to the audio thread, which indexes clips without checking.
// Empty clips are refused too, since mixing reads a sample before it tests for the end.
bool AudioMixer::Valid(int clip) const {
    return clip >= 0 && clip < clipCount() && !clips[static_cast<std::size_t>(clip)].samples.empty();
}

void AudioMixer::Play(int clip, float volume, float pitch, float pan) {
    if (!gameSoundOn || !Valid(clip) || volume <= 0) return;
    AudioCommand command;
    command.kind = AudioCommand::Kind::Play;
    command.clip = clip;
    command.volume = volume;
    command.pitch = pitch;
    command.pan = pan;
    Send(command);
}

int AudioMixer::StartLoop(int clip, float volume, float pitch) {
    if (!Valid(clip)) return -1;
    // The game thread hands out loop slots from its own table, so it can return a slot number
    // without waiting for the audio thread. A muted game still gets a slot, and the loop is heard
    // once sound is back on.
    const auto free = std::find(loopTaken.begin(), loopTaken.end(), false);
    if (free == loopTaken.end()) return -1;
    *free = true;
    AudioCommand command;
    command.kind = AudioCommand::Kind::StartLoop;
    command.clip = clip;
    command.loop = static_cast<int>(free - loopTaken.begin());
    command.volume = volume;
    command.pitch = pitch;
    Send(command);
    return command.loop;
}

void AudioMixer::SetLoop(int loop, float volume, float pitch) {
    // A muted game does not even queue the values; the next frame's come when it is switched back on.
    if (!gameSoundOn || loop < 0 || loop >= LoopVoices) return;
    AudioCommand command;
    command.kind = AudioCommand::Kind::SetLoop;
    command.loop = loop;
    command.volume = volume;
    command.pitch = pitch;
    Send(command);
}

void AudioMixer::StopLoop(int loop) {
    if (loop < 0 || loop >= LoopVoices || !loopTaken[static_cast<std::size_t>(loop)]) return;
    // The slot can be taken again at once: commands are applied in order, so a new StartLoop
    // reaches the audio thread after this StopLoop.
    loopTaken[static_cast<std::size_t>(loop)] = false;
    AudioCommand command;
    command.kind = AudioCommand::Kind::StopLoop;
    command.loop = loop;
    Send(command);
}

void AudioMixer::PlayMusic(int clip, float fadeSeconds) {
    AudioCommand command;
    command.kind = AudioCommand::Kind::PlayMusic;
    // An unusable clip becomes -1, which fades the current track out to silence. The command goes
    // out even with music off, so the right track is there when it is switched on.
    command.clip = Valid(clip) ? clip : -1;
    command.seconds = fadeSeconds;
    Send(command);
}

void AudioMixer::SetSoundOn(bool on) {
    if (on == gameSoundOn) return;
    gameSoundOn = on;
    AudioCommand command;
    command.kind = AudioCommand::Kind::SoundOn;
    command.on = on;
    Send(command);
}

void AudioMixer::SetMusicOn(bool on) {
    if (on == gameMusicOn) return;
    gameMusicOn = on;
    AudioCommand command;
    command.kind = AudioCommand::Kind::MusicOn;
    command.on = on;
    Send(command);
}

// ---- the audio thread ----

void AudioMixer::Apply(const AudioCommand& command) {
    switch (command.kind) {
        case AudioCommand::Kind::Play: {
            if (!soundEnabled) return;
            auto voice = std::find_if(shots.begin(), shots.end(), [](const Voice& v) { return v.clip == nullptr; });
            if (voice == shots.end()) {
                // With every voice busy, the one furthest into its clip, counted in samples, gives
                // way to the new sound.
                voice = std::max_element(shots.begin(), shots.end(),
                                         [](const Voice& a, const Voice& b) { return a.position < b.position; });
            }
            *voice = Voice{};
            voice->clip = &clips[static_cast<std::size_t>(command.clip)];
            // The floor keeps the position moving forward, so a one-shot always reaches its end
            // and frees its voice.
            voice->pitch = voice->targetPitch = std::max(command.pitch, 0.01f);
            // A one-shot starts at its level at once: its own attack shapes the start.
            PanGains(command.volume, command.pan, voice->targetLeft, voice->targetRight);
            voice->gainLeft = voice->targetLeft;
            voice->gainRight = voice->targetRight;
            return;
        }
        case AudioCommand::Kind::StartLoop: {
            Voice& voice = loops[static_cast<std::size_t>(command.loop)];
            voice = Voice{};
            voice.clip = &clips[static_cast<std::size_t>(command.clip)];
            voice.loop = true;
            voice.pitch = voice.targetPitch = std::max(command.pitch, 0.01f);
            // Only the targets are set, unlike for a one-shot: the first block glides up to them
            // from the fresh voice's gains.
            PanGains(command.volume, 0, voice.targetLeft, voice.targetRight);
            return;
        }
        case AudioCommand::Kind::SetLoop: {
            Voice& voice = loops[static_cast<std::size_t>(command.loop)];
            // A stopping loop must keep its zero targets, or its fade-out would end at an audible
            // level.
            if (!voice.clip || voice.stopping) return;
            voice.targetPitch = std::max(command.pitch, 0.01f);
            PanGains(std::max(command.volume, 0.0f), 0, voice.targetLeft, voice.targetRight);
            return;
        }
        case AudioCommand::Kind::StopLoop: {
            Voice& voice = loops[static_cast<std::size_t>(command.loop)];
            // The clip stays set for now: MixVoice needs one more block to bring the gains to
            // zero, and then frees the voice.
            voice.stopping = true;
            voice.targetLeft = voice.targetRight = 0;
            return;
        }
        case AudioCommand::Kind::PlayMusic: StartMusic(command.clip, command.seconds); return;
        case AudioCommand::Kind::SoundOn:
            soundEnabled = command.on;
            if (!soundEnabled) {
                // One-shots are cut off for good, while loops and music keep their positions and
                // go on from there when switched back on.
                for (Voice& voice : shots) voice.clip = nullptr;
            }
            return;
        case AudioCommand::Kind::MusicOn: musicEnabled = command.on; return;
    }
}

void AudioMixer::StartMusic(int clip, float seconds) {
    MusicVoice& current = music[static_cast<std::size_t>(currentMusic)];
    if (current.clipIndex == clip && current.target == 1) return;
    // Gain change per frame: a 2 s fade at 48 kHz takes 96000 frames, so 1/96000 each. A fade of
    // zero seconds or less gives a step of 1 and is over in one frame.
    const float step = 1.0f / std::max(seconds * SampleRate, 1.0f);
    current.target = 0;
    current.step = step;
    if (clip < 0) return;
    // The two voices swap roles. Going from A to B and back to A in mid-fade finds A still in the
    // other voice, so it keeps its gain and position.
    currentMusic = 1 - currentMusic;
    MusicVoice& next = music[static_cast<std::size_t>(currentMusic)];
    // The track that was fading out comes back from where it is; any other starts from its beginning.
    if (next.clipIndex != clip) {
        next = MusicVoice{};
        next.clip = &clips[static_cast<std::size_t>(clip)];
        next.clipIndex = clip;
    }
    next.target = 1;
    next.step = step;
}

void AudioMixer::Render(std::span<float> stereo) {
    // All waiting commands are applied before any mixing, so they take effect from the start of
    // this buffer.
    AudioCommand command;
    while (queue.Pop(command)) Apply(command);

    float* out = stereo.data();
    int left = static_cast<int>(stereo.size() / 2);
    while (left > 0) {
        // A 512-frame buffer is mixed as 240, 240 and 32 frames. The glides are scaled to each
        // block's length, so even the short one ends on its targets.
        const int frames = std::min(left, BlockFrames);
        std::fill(out, out + 2 * frames, 0.0f);
        if (soundEnabled) {
            for (Voice& voice : shots) {
                if (voice.clip) MixVoice(voice, out, frames);
            }
            for (Voice& voice : loops) {
                if (voice.clip) MixVoice(voice, out, frames);
            }
        }
        if (musicEnabled) {
            for (MusicVoice& voice : music) {
                if (voice.clip) MixMusic(voice, out, frames);
            }
        }
        Limit(out, frames);
        out += 2 * frames;
        left -= frames;
    }
}

// Adds one voice to the block, reading its clip at a fractional position that advances by the
// pitch. Gains and pitch move in equal steps to their targets: from 0 to 0.48 over 240 frames is
// 0.002 a frame. The position must be inside the clip on entry, which the wrap and the freeing of
// ended voices ensure.
void AudioMixer::MixVoice(Voice& voice, float* out, int frames) const {
    const std::int16_t* const samples = voice.clip->samples.data();
    const std::size_t length = voice.clip->samples.size();
    const float scale = 1.0f / static_cast<float>(frames);
    const float stepLeft = (voice.targetLeft - voice.gainLeft) * scale;
    const float stepRight = (voice.targetRight - voice.gainRight) * scale;
    const float stepPitch = (voice.targetPitch - voice.pitch) * scale;
    float gainLeft = voice.gainLeft;
    float gainRight = voice.gainRight;
    float pitch = voice.pitch;
    double position = voice.position;
    bool ended = false;
    for (int i = 0; i < frames; ++i) {
        const auto index = static_cast<std::size_t>(position);
        const float fraction = static_cast<float>(position - static_cast<double>(index));
        const float a = static_cast<float>(samples[index]) * SampleScale;
        // Position 10.25 gives three quarters of sample 10 and a quarter of sample 11. Past the
        // last sample a loop blends into its first, so the seam is smooth, and a one-shot blends
        // into silence.
        const float b = index + 1 < length ? static_cast<float>(samples[index + 1]) * SampleScale
                                           : (voice.loop ? static_cast<float>(samples[0]) * SampleScale : 0.0f);
        const float x = a + (b - a) * fraction;
        gainLeft += stepLeft;
        gainRight += stepRight;
        pitch += stepPitch;
        out[2 * i] += x * gainLeft;
        out[2 * i + 1] += x * gainRight;
        position += pitch;
        if (position >= static_cast<double>(length)) {
            if (!voice.loop) {
                ended = true;
                break;
            }
            // The remainder keeps the fraction, so the loop stays in time, and it holds even if
            // one step is longer than the whole clip.
            position = std::fmod(position, static_cast<double>(length));
        }
    }
    // Set outright, so that rounding in the summed steps does not build up from block to block.
    voice.gainLeft = voice.targetLeft;
    voice.gainRight = voice.targetRight;
    voice.pitch = voice.targetPitch;
    voice.position = position;
    if (ended || voice.stopping) voice.clip = nullptr;
}

// Music has no pitch, so it steps through whole samples, sends the same signal to both sides and
// wraps at the end of the clip.
void AudioMixer::MixMusic(MusicVoice& voice, float* out, int frames) const {
    const std::int16_t* const samples = voice.clip->samples.data();
    const std::size_t length = voice.clip->samples.size();
    auto position = static_cast<std::size_t>(voice.position);
    float gain = voice.gain;
    for (int i = 0; i < frames; ++i) {
        // Clamped to the target, so a fade-out lands on exactly 0, which the test below relies on
        // to free the voice.
        gain = voice.target > gain ? std::min(gain + voice.step, voice.target) : std::max(gain - voice.step, voice.target);
        const float x = static_cast<float>(samples[position]) * SampleScale * gain * MusicLevel;
        out[2 * i] += x;
        out[2 * i + 1] += x;
        if (++position == length) position = 0;
    }
    voice.gain = gain;
    voice.position = static_cast<double>(position);
    // Faded out: the voice is free (and silent for nothing).
    if (gain == 0 && voice.target == 0) {
        voice.clip = nullptr;
        voice.clipIndex = -1;
    }
}

void AudioMixer::Limit(float* out, int frames) {
    // Instant attack on an envelope that never falls below the peak: no sample can pass the ceiling.
    for (int i = 0; i < frames; ++i) {
        float& l = out[2 * i];
        float& r = out[2 * i + 1];
        // An infinity in the envelope would never decay, and the gain would stay at zero from then
        // on.
        if (!std::isfinite(l)) l = 0;
        if (!std::isfinite(r)) r = 0;
        const float peak = std::max(std::abs(l), std::abs(r));
        // The envelope carries over between blocks and calls: it jumps to a new peak at once and
        // otherwise decays a little each frame. Both sides share one gain, so limiting does not
        // shift the stereo balance.
        envelope = std::max(peak, envelope * LimiterRelease);
        if (envelope > Ceiling) {
            // The clamp only takes the rounding of the division off.
            const float gain = Ceiling / envelope;
            l = std::clamp(l * gain, -Ceiling, Ceiling);
            r = std::clamp(r * gain, -Ceiling, Ceiling);
        }
    }
}

}  // namespace engine
