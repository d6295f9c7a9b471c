// Float comparisons with the platform's float epsilon as tolerance.
#pragma once

namespace VelkTools::Extentions {

class FloatExtensions {
public:
    // |a - b| < epsilon.
    static bool EqualTo(float a, float b);
    // a - b > epsilon.
    static bool GreaterThan(float a, float b);
    // a - b < epsilon: equal values count as less (x is "less than" x).
    static bool LessThan(float a, float b);

    // The smallest positive float this processor does not treat as zero: the smallest subnormal, or the
    // smallest normal one where subnormals are flushed to zero. Decided once, at first use.
    static float Epsilon();
};

}  // namespace VelkTools::Extentions
