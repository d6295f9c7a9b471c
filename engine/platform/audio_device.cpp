// The SDL audio device: plays a mixer live, SDL's audio thread calling its Render (48 kHz stereo float).
#include "engine/platform/audio_device.h"

#include "engine/platform/audio_mixer.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <span>
#include <string>
#include <utility>

namespace engine {

namespace {

void Fill(void* userdata, Uint8* stream, int length) {
    auto* const mixer = static_cast<AudioMixer*>(userdata);
    mixer->Render(std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float)));
}

// While SDL looks for a device, ALSA reports every missing card to standard error through its own error handler;
// the failure comes back through SDL_GetError as one line of ours instead. The handler is swapped for one that
// drops the reports, rather than standard error being pointed elsewhere: the game's other threads go on logging
// while the device opens. SDL loads ALSA itself; the handle held here keeps it, and the handler, until SDL is done.
class QuietAlsa {
public:
    QuietAlsa() : library(::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) { SetHandler(&Drop); }
    ~QuietAlsa() {
        SetHandler(nullptr);  // ALSA's own again
        if (library) ::dlclose(library);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
    static void Drop(const char*, int, const char*, int, const char*, ...) {}
    void SetHandler(Handler handler) const {
        if (!library) return;  // no ALSA: nothing of it to quiet
        using Setter = int (*)(Handler);
        const auto set = reinterpret_cast<Setter>(::dlsym(library, "snd_lib_error_set_handler"));
        if (set) set(handler);
    }

    void* library;
};

// The open device; closing it quits SDL's audio again.
class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice(SDL_AudioDeviceID id, std::string driver, std::unique_ptr<QuietAlsa> quieted)
        : quiet(std::move(quieted)), deviceId(id), driverName(std::move(driver)) {}
    ~SdlAudioDevice() override {
        SDL_CloseAudioDevice(deviceId);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const std::string& driver() const override { return driverName; }

private:
    std::unique_ptr<QuietAlsa> quiet;  // ALSA stays quiet while it plays, and till SDL has let it go
    SDL_AudioDeviceID deviceId;
    std::string driverName;
};

}  // namespace

Result<std::unique_ptr<AudioDevice>> AudioDevice::Open(AudioMixer& mixer) {
    auto quiet = std::make_unique<QuietAlsa>();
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
    auto device = std::make_unique<SdlAudioDevice>(id, driver ? driver : "", std::move(quiet));
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<AudioDevice>(std::move(device));
}

}  // namespace engine
