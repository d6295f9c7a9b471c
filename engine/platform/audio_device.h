// The SDL audio device: plays a mixer live, SDL's audio thread calling its Render (48 kHz stereo float).
#pragma once

#include "engine/core/result.h"

#include <memory>
#include <string>

namespace engine {

class AudioMixer;

class AudioDevice {
    struct Key {
        explicit Key() = default;
    };

public:
    // Opens the default device and starts it; fails saying why when there is none.
    static Result<std::unique_ptr<AudioDevice>> Open(AudioMixer& mixer);
    AudioDevice(Key, unsigned id, std::string driver);
    // Virtual: a window run gets its device from the window module and closes it from outside the module.
    virtual ~AudioDevice();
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
