// The generator's small synthesiser: the buffer-wide steps.
#include "sounds/generator/synth.h"

#include <algorithm>

namespace soundgen {

void Normalize(Buffer& buffer, float peak) {
    float top = 0;
    for (float x : buffer) top = std::max(top, std::abs(x));
    // An empty or silent buffer is left as it is; scaling it would divide by zero.
    if (top <= 0) return;
    for (float& x : buffer) x *= peak / top;
}

void Finish(Buffer& buffer, float peak) {
    Normalize(buffer, peak);
    // Rate / 200 is 240 samples, 5 ms; a shorter buffer fades over its whole length.
    const std::size_t fade = std::min<std::size_t>(buffer.size(), Rate / 200);
    for (std::size_t i = 0; i < fade; ++i) {
        buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

Buffer Loop(const Buffer& longer, double seconds) {
    const auto length = static_cast<std::size_t>(seconds * Rate);
    const std::size_t overlap = std::min(longer.size() - length, length / 2);
    Buffer loop(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(length));
    for (std::size_t i = 0; i < overlap; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(overlap);
        // At i = 0 the weight is 0, so the loop opens with longer[length], the sample that
        // followed its last one, and the seam is continuous.
        loop[i] = loop[i] * w + longer[length + i] * (1 - w);
    }
    return loop;
}

}  // namespace soundgen
