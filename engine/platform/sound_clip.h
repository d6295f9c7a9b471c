// A loaded sound: mono 16-bit samples at the mixer's rate, as the files hold them (half the memory of floats).
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct SoundClip {
    // What a sample of 1 is: the mixer reads sample / FullScale, -1 to just under 1.
    static constexpr float FullScale = 32768.0f;
    std::vector<std::int16_t> samples;
};

}  // namespace engine
