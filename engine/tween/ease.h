// Easing curves of the tweens: out-quad is the default, out-back overshoots by 1.70158.
#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

// Maps the elapsed fraction t in [0, 1] to the eased fraction (out-back leaves [0, 1] on the way).
float Evaluate(Ease ease, float t);

}  // namespace engine
