/*
 * Turns a linear time fraction into an eased one with one polynomial per curve, each running from
 * 0 to 1.
 */
#include "engine/tween/ease.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::OutBack: {
            constexpr float overshoot = 1.70158f;
            const float u = t - 1;
            // Halfway, u is -0.5 and the result is about 1.088, already past the end value.
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
    }
    return t;
}

}  // namespace engine
