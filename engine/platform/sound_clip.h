// A loaded sound: mono samples at the mixer's rate, in -1..1.
#pragma once

#include <vector>

namespace engine {

struct SoundClip {
    std::vector<float> samples;
};

}  // namespace engine
