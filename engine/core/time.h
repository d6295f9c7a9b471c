// The game clock: scaled time and frame time, the fixed physics step and the time scale.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    float time = 0;                  // game clock in seconds, scaled
    float deltaTime = 0;             // scaled frame time; the fixed step inside physics steps; 0 while scaled to 0
    float unscaledTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 0.333f;  // at most this much game time of physics steps per frame
    std::int64_t frameCount = 0;
};

}  // namespace engine
