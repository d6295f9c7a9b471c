// The run's sound: the game's sounds loaded and mixed, the mix sent to the audio device (window runs) or, with
// --audio-out, to a WAV file on the frame clock; while it lives engine::Audio reaches its mixer.
#pragma once

#include "engine/core/result.h"
#include "engine/platform/audio.h"

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioDevice;
class AudioMixer;
class AudioRecorder;
}  // namespace engine

namespace app {

class WindowSession;

class AudioOutput {
public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // With `audioOutFile` the mix goes there, else a live run (the player's window run, `live` its window) plays
    // it on the window's audio device; any other run makes no sound and loads nothing. A live run loads its sounds
    // and opens the device on a thread of its own while the run starts (finding no device can take SDL a tenth of
    // a second); the device plays the mix from then on. A live run without a device (or on SDL's dummy driver)
    // runs silently and says so once. Fails when `audioOutFile` cannot be written. A sound file that cannot be
    // loaded is one error line; that sound stays silent.
    engine::Result<void> Start(const std::string& audioOutFile, WindowSession* live);
    // Waits for a live run's sounds and routes the game's sound calls to their mixer; before the scene loads.
    void Bind();
    // Once per frame, after the world's frame: a recording mixes the frame's samples; a device that has finished
    // opening is taken in.
    void Frame(float frameSeconds);
    // Closes the recording; fails when it could not be written.
    engine::Result<void> Finish();

private:
    struct LoadedSounds {
        std::unique_ptr<engine::AudioMixer> mixer;
        std::vector<std::string> errors;  // logged by the game's thread
    };

    // The game's sounds, read from the sound folder (on whichever thread calls it).
    static LoadedSounds LoadGameSounds();
    // Takes the opened device in (waiting for it when `wait`), or says why there is none and unbinds the mixer.
    void TakeDevice(bool wait);

    std::future<LoadedSounds> loading;
    std::unique_ptr<engine::AudioMixer> mixer;
    std::optional<engine::Audio::Binding> binding;
    std::future<engine::Result<std::unique_ptr<engine::AudioDevice>>> opening;
    std::unique_ptr<engine::AudioDevice> device;
    std::unique_ptr<engine::AudioRecorder> recorder;
};

}  // namespace app
