// The SDL audio device: plays a mixer live, SDL's audio thread calling its Render (48 kHz stereo float).
#pragma once

#include "engine/core/result.h"

#include <memory>
#include <string>

namespace engine {

class AudioMixer;

// An interface whose members are all inline or pure: a window run gets its device from the window module and
// closes it from the executable, and each of the two has the class's type information of its own.
class AudioDevice {
public:
    // Opens the default device and starts it; fails saying why when there is none.
    static Result<std::unique_ptr<AudioDevice>> Open(AudioMixer& mixer);
    AudioDevice() = default;
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // SDL's name of the driver in use ("pulseaudio", "alsa", "dummy", ...).
    virtual const std::string& driver() const = 0;
    // SDL's dummy driver opens like a device but plays nothing.
    bool silent() const { return driver() == "dummy" || driver() == "disk"; }
};

}  // namespace engine
