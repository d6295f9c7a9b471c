// The SDL audio device: plays a mixer live, SDL's audio thread calling its Render (48 kHz stereo float).
#include "engine/platform/audio_device.h"

#include "engine/platform/audio_mixer.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <span>
#include <string>
#include <utility>

namespace engine {

namespace {

void Fill(void* userdata, Uint8* stream, int length) {
    auto* const mixer = static_cast<AudioMixer*>(userdata);
    mixer->Render(std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float)));
}

// While SDL looks for a device, the sound libraries under it (ALSA's above all) print their own complaints about
// missing cards to standard error; the failure comes back through SDL_GetError as one line of ours instead.
class QuietStandardError {
public:
    QuietStandardError() : saved(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
        std::fflush(stderr);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved >= 0) {
            ::dup2(saved, STDERR_FILENO);
            ::close(saved);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved;
};

// The open device; closing it quits SDL's audio again.
class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice(SDL_AudioDeviceID id, std::string driver) : deviceId(id), driverName(std::move(driver)) {}
    ~SdlAudioDevice() override {
        SDL_CloseAudioDevice(deviceId);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const std::string& driver() const override { return driverName; }

private:
    SDL_AudioDeviceID deviceId;
    std::string driverName;
};

}  // namespace

Result<std::unique_ptr<AudioDevice>> AudioDevice::Open(AudioMixer& mixer) {
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Failure{std::string("no audio driver: ") + SDL_GetError()};
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 512;  // about 11 ms: a tap is heard at once
    wanted.callback = Fill;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (id == 0) {
        Failure failure{std::string("no audio device: ") + SDL_GetError()};
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failure;
    }
    const char* const driver = SDL_GetCurrentAudioDriver();
    auto device = std::make_unique<SdlAudioDevice>(id, driver ? driver : "");
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<AudioDevice>(std::move(device));
}

}  // namespace engine
