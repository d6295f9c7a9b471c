// What a path answers for a fraction or a distance beyond its ends: wrap around, bounce back, or hold at the end.
#pragma once

#include <cmath>

namespace engine {

enum class EndOfPathInstruction { Loop, Reverse, Stop };

// The fraction in [0, 1] that `t` stands for under `rule` (Loop gives [0, 1): 1.25 -> 0.25, -0.25 -> 0.75).
// Not-a-number reads as 0, so a bad fraction can never index outside the path.
inline float ApplyEndOfPath(float t, EndOfPathInstruction rule) {
    if (std::isnan(t)) return 0;
    switch (rule) {
    case EndOfPathInstruction::Loop: {
        if (std::isinf(t)) return 0;
        const float wrapped = t - std::floor(t);
        return wrapped < 1 ? wrapped : 0;  // -1e-9 rounds up to 1, which is the start again
    }
    case EndOfPathInstruction::Reverse: {
        if (std::isinf(t)) return t > 0 ? 1.0f : 0.0f;
        const float phase = t - 2 * std::floor(t / 2);  // [0, 2): out and back
        return phase <= 1 ? phase : 2 - phase;
    }
    case EndOfPathInstruction::Stop:
        break;
    }
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

}  // namespace engine
