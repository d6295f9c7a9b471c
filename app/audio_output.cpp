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
AudioOutput::~AudioOutput() = default;

engine::Result<void> AudioOutput::Start(const std::string& audioOutFile, WindowSession* live) {
    if (audioOutFile.empty() && !live) return {};
    std::vector<std::string> errors;
    mixer = std::make_unique<engine::AudioMixer>(engine::LoadSounds(engine::SoundFolder(), sounds::SoundNames, errors));
    for (const std::string& line : errors) engine::Log::Error(line);
    if (!audioOutFile.empty()) {
        engine::Result<std::unique_ptr<engine::AudioRecorder>> opened = engine::AudioRecorder::Open(audioOutFile, *mixer);
        if (!opened) {
            mixer.reset();
            return engine::Failure{"--audio-out: " + opened.error()};
        }
        recorder = std::move(*opened);
    } else {
        engine::Result<std::unique_ptr<engine::AudioDevice>> opened = live->OpenAudio(*mixer);
        if (!opened) {
            engine::Log::Info(opened.error() + "; the game runs silently");
            mixer.reset();
            return {};
        }
        device = std::move(*opened);
        if (device->silent()) {
            engine::Log::Info("the audio driver '" + device->driver() + "' plays nothing; the game runs silently");
        }
    }
    binding.emplace(*mixer);
    return {};
}

void AudioOutput::Frame(float frameSeconds) {
    if (recorder) recorder->Advance(frameSeconds);
}

engine::Result<void> AudioOutput::Finish() {
    if (!recorder) return {};
    const engine::Result<void> written = recorder->Finish();
    recorder.reset();
    if (!written) return engine::Failure{"--audio-out: " + written.error()};
    return {};
}

}  // namespace app
