// The game's calls to the sound: they go to the mixer the app has bound; with none bound (a plain headless run)
// nothing sounds and nothing is spent.
#pragma once

namespace engine {

class AudioMixer;

class Audio {
public:
    static void Play(int clip, float volume = 1, float pitch = 1, float pan = 0);
    // Cross-fades to the music clip (see AudioMixer::PlayMusic).
    static void PlayMusic(int clip, float fadeSeconds);
    static void SetSoundOn(bool on);
    static void SetMusicOn(bool on);
    // The mixer now bound, or null.
    static AudioMixer* Mixer();

    // Routes the calls to `mixer` while it lives.
    class Binding {
    public:
        explicit Binding(AudioMixer& mixer);
        ~Binding();
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;

    private:
        AudioMixer* previous;
    };

private:
    friend class SoundLoop;
    static inline AudioMixer* bound = nullptr;
};

// A looping sound held by a component: it plays from Start until Stop or the holder's end. A copy (a cloned
// component) holds no voice of its own.
class SoundLoop {
public:
    SoundLoop() = default;
    SoundLoop(const SoundLoop&) {}
    SoundLoop& operator=(const SoundLoop&) { return *this; }
    ~SoundLoop() { Stop(); }

    // Starts the loop when it is not playing yet (a free loop voice permitting).
    void Start(int clip, float volume, float pitch);
    // This frame's level and pitch.
    void Set(float volume, float pitch) const;
    void Stop();
    bool playing() const { return voice >= 0; }

private:
    AudioMixer* mixer = nullptr;
    int voice = -1;
};

}  // namespace engine
