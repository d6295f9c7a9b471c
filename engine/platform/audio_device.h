// The SDL audio device: plays a mixer live, SDL's audio thread calling its Render (48 kHz stereo float).
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioMixer;

class AudioDevice {
    struct Key {
        explicit Key() = default;
    };

public:
    // Opens the default device and starts it; null with `error` saying why when there is none.
    static std::unique_ptr<AudioDevice> Open(AudioMixer& mixer, std::string& error);
    AudioDevice(Key, unsigned id, std::string driver);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // SDL's name of the driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& driver() const { return driverName; }
    // SDL's dummy driver opens like a device but plays nothing.
    bool silent() const { return driverName == "dummy" || driverName == "disk"; }

private:
    unsigned deviceId;
    std::string driverName;
};

}  // namespace engine
