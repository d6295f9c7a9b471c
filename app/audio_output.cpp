// The run's sound: the game's sounds loaded and mixed, the mix sent to the audio device or to --audio-out.
#include "app/audio_output.h"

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

bool AudioOutput::Start(const std::string& audioOutFile, bool liveRun, std::string& error) {
    if (audioOutFile.empty() && !liveRun) return true;
    std::vector<std::string> errors;
    mixer = std::make_unique<engine::AudioMixer>(engine::LoadSounds(engine::SoundFolder(), sounds::SoundNames, errors));
    for (const std::string& line : errors) engine::Log::Error(line);
    if (!audioOutFile.empty()) {
        recorder = engine::AudioRecorder::Open(audioOutFile, *mixer, error);
        if (!recorder) {
            error = "--audio-out: " + error;
            mixer.reset();
            return false;
        }
    } else {
        std::string reason;
        device = engine::AudioDevice::Open(*mixer, reason);
        if (!device) {
            engine::Log::Info(reason + "; the game runs silently");
            mixer.reset();
            return true;
        }
        if (device->silent()) {
            engine::Log::Info("the audio driver '" + device->driver() + "' plays nothing; the game runs silently");
        }
    }
    binding.emplace(*mixer);
    return true;
}

void AudioOutput::Frame(float frameSeconds) {
    if (recorder) recorder->Advance(frameSeconds);
}

bool AudioOutput::Finish(std::string& error) {
    if (!recorder) return true;
    const bool written = recorder->Finish(error);
    if (!written) error = "--audio-out: " + error;
    recorder.reset();
    return written;
}

}  // namespace app
