// The run's sound: the game's sounds loaded and mixed, the mix sent to the audio device or to --audio-out.
#include "app/audio_output.h"

#include "app/window_session.h"
#include "engine/core/log.h"
#include "engine/platform/audio_device.h"
#include "engine/platform/audio_mixer.h"
#include "engine/platform/audio_recorder.h"
#include "engine/platform/sound_bank.h"
#include "sounds/sound_list.h"

#include <vector>

namespace app {

AudioOutput::AudioOutput() = default;
// The device (the last member) closes before the mixer it plays goes; one still opening is waited for and
// closed here, while the mixer it plays certainly exists.
AudioOutput::~AudioOutput() {
    if (opening.valid()) {
        const engine::Result<std::unique_ptr<engine::AudioDevice>> closing = opening.get();
    }
}

AudioOutput::LoadedSounds AudioOutput::LoadGameSounds() {
    LoadedSounds loaded;
    loaded.mixer =
        std::make_unique<engine::AudioMixer>(engine::LoadSounds(engine::SoundFolder(), sounds::SoundNames, loaded.errors));
    return loaded;
}

engine::Result<void> AudioOutput::Start(const std::string& audioOutFile, WindowSession* live) {
    if (audioOutFile.empty() && !live) return {};
    if (audioOutFile.empty()) {
        // The sounds load and the device opens on the side, while the renderer starts.
        std::promise<LoadedSounds> promise;
        loading = promise.get_future();
        opening = std::async(std::launch::async, [live, promise = std::move(promise)]() mutable {
            LoadedSounds loaded = LoadGameSounds();
            engine::AudioMixer& made = *loaded.mixer;
            promise.set_value(std::move(loaded));
            return live->OpenAudio(made);
        });
        return {};
    }
    LoadedSounds loaded = LoadGameSounds();
    for (const std::string& line : loaded.errors) engine::Log::Error(line);
    mixer = std::move(loaded.mixer);
    engine::Result<std::unique_ptr<engine::AudioRecorder>> opened = engine::AudioRecorder::Open(audioOutFile, *mixer);
    if (!opened) {
        mixer.reset();
        return engine::Failure{"--audio-out: " + opened.error()};
    }
    recorder = std::move(*opened);
    binding.emplace(*mixer);
    return {};
}

void AudioOutput::Bind() {
    if (!loading.valid()) return;
    LoadedSounds loaded = loading.get();
    for (const std::string& line : loaded.errors) engine::Log::Error(line);
    mixer = std::move(loaded.mixer);
    binding.emplace(*mixer);
}

void AudioOutput::TakeDevice(bool wait) {
    Bind();
    if (!wait && opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    engine::Result<std::unique_ptr<engine::AudioDevice>> opened = opening.get();
    if (!opened) {
        engine::Log::Info(opened.error() + "; the game runs silently");
        // The mixer stays: loops started meanwhile hold it. The game's calls from now on go nowhere.
        binding.reset();
        return;
    }
    device = std::move(*opened);
    if (device->silent()) {
        engine::Log::Info("the audio driver '" + device->driver() + "' plays nothing; the game runs silently");
    }
}

void AudioOutput::Frame(float frameSeconds) {
    if (recorder) recorder->Advance(frameSeconds);
    if (opening.valid()) TakeDevice(false);
}

engine::Result<void> AudioOutput::Finish() {
    if (opening.valid()) TakeDevice(true);
    if (!recorder) return {};
    const engine::Result<void> written = recorder->Finish();
    recorder.reset();
    if (!written) return engine::Failure{"--audio-out: " + written.error()};
    return {};
}

}  // namespace app
