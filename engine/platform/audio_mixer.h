// The game's mix: fixed voices for one-shots and for loops that follow the game, two music voices that cross-fade,
// and a limiter that keeps every sample under Ceiling. The game thread sends commands through a lock-free queue;
// Render (on the audio thread, or on the frame clock of a recording) takes them and mixes.
#pragma once

#include "engine/platform/audio_command_queue.h"
#include "engine/platform/sound_clip.h"

#include <array>
#include <span>
#include <vector>

namespace engine {

class AudioMixer {
public:
    static constexpr int SampleRate = 48000;
    static constexpr int ShotVoices = 24;
    static constexpr int LoopVoices = 8;
    static constexpr float Ceiling = 0.944f;  // -0.5 dBFS
    static constexpr float MusicLevel = 0.35f;  // music sits under the effects

    // The clips stay fixed for the mixer's life; a clip is named by its index.
    explicit AudioMixer(std::vector<SoundClip> clips);

    // ---- the game thread ----
    // A one-shot on a free voice (the oldest is taken when none is free). Pitch 2 is an octave up; pan -1 left.
    void Play(int clip, float volume, float pitch, float pan = 0);
    // A loop voice of its own, or -1 when all are taken or the clip is empty or unknown.
    int StartLoop(int clip, float volume, float pitch);
    // The loop's level and pitch from now on (glided over a few milliseconds, so a per-frame value sounds smooth).
    void SetLoop(int loop, float volume, float pitch);
    void StopLoop(int loop);
    // Cross-fades to the music clip over `fadeSeconds`; the clip already playing keeps playing; -1 fades out.
    void PlayMusic(int clip, float fadeSeconds);
    // Off: one-shots are not even queued and loops fall silent (they keep their voices for when it comes back).
    void SetSoundOn(bool on);
    // Off: the music stops where it is, and goes on from there when switched back on.
    void SetMusicOn(bool on);
    bool soundOn() const { return gameSoundOn; }
    bool musicOn() const { return gameMusicOn; }
    int clipCount() const { return static_cast<int>(clips.size()); }
    // Commands dropped because the audio thread fell a whole queue behind (never in a healthy run).
    int droppedCommands() const { return dropped; }

    // ---- the audio thread ----
    // Fills interleaved stereo frames (size / 2 of them): what the game sent so far, mixed and limited.
    void Render(std::span<float> stereo);

private:
    struct Voice {
        const SoundClip* clip = nullptr;
        double position = 0;
        float pitch = 1;
        float targetPitch = 1;
        float gainLeft = 0;
        float gainRight = 0;
        float targetLeft = 0;
        float targetRight = 0;
        bool loop = false;
        bool stopping = false;  // fades out over the next block, then frees the voice
    };
    struct MusicVoice {
        const SoundClip* clip = nullptr;
        int clipIndex = -1;
        double position = 0;
        float gain = 0;
        float target = 0;
        float step = 0;  // gain change per sample while fading
    };

    void Send(const AudioCommand& command);
    bool Valid(int clip) const;
    void Apply(const AudioCommand& command);
    void StartMusic(int clip, float seconds);
    void MixVoice(Voice& voice, float* out, int frames) const;
    void MixMusic(MusicVoice& voice, float* out, int frames) const;
    void Limit(float* out, int frames);

    const std::vector<SoundClip> clips;
    AudioCommandQueue queue;

    // Game thread.
    std::array<bool, LoopVoices> loopTaken{};
    bool gameSoundOn = true;
    bool gameMusicOn = true;
    int dropped = 0;

    // Audio thread.
    std::array<Voice, ShotVoices> shots{};
    std::array<Voice, LoopVoices> loops{};
    std::array<MusicVoice, 2> music{};
    int currentMusic = 0;
    bool soundEnabled = true;
    bool musicEnabled = true;
    float envelope = 0;
};

}  // namespace engine
