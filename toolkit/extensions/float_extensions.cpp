#include "toolkit/extensions/float_extensions.h"

#include <cmath>
#include <limits>

namespace VelkTools::Extentions {

float FloatExtensions::Epsilon() {
    static const float epsilon = [] {
        // Read through a volatile so the compiler cannot fold the comparison: only the processor's own
        // arithmetic (with or without flush-to-zero / denormals-are-zero) may answer it.
        volatile float smallestSubnormal = std::numeric_limits<float>::denorm_min();
        const float read = smallestSubnormal;
        return read == 0.0f ? std::numeric_limits<float>::min() : std::numeric_limits<float>::denorm_min();
    }();
    return epsilon;
}

bool FloatExtensions::EqualTo(float a, float b) {
    const float d = a - b;
    return std::fabs(d) < Epsilon();
}

bool FloatExtensions::GreaterThan(float a, float b) {
    const float d = a - b;
    return d > Epsilon();
}

bool FloatExtensions::LessThan(float a, float b) {
    const float d = a - b;
    return d < Epsilon();
}

}  // namespace VelkTools::Extentions
