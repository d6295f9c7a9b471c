#include "toolkit/extensions/integer_extensions.h"

#include <cstddef>
#include <cstdint>

namespace VelkTools::Extentions {

namespace {

struct Scale {
    std::size_t minimumLength;
    std::size_t cut;
    char suffix;
};

// Longest first: the first entry whose length the text reaches decides.
constexpr Scale Scales[] = {{16, 15, 'Q'}, {13, 12, 'T'}, {10, 9, 'B'}, {7, 6, 'M'}, {4, 3, 'K'}};

std::string Compact(std::string digits) {
    const std::size_t length = digits.size();
    for (const Scale& scale : Scales) {
        if (length < scale.minimumLength) continue;
        const std::size_t whole = length - scale.cut;
        std::string result = digits.substr(0, whole);
        result += '.';
        result += digits[whole];
        result += scale.suffix;
        return result;
    }
    return digits;
}

}  // namespace

std::string IntegerExtensions::LargeIntToString(int Value) {
    // The magnitude in 64 bits: the most negative int has no 32-bit opposite.
    const std::int64_t value = Value;
    if (value < 0) return "-" + Compact(std::to_string(-value));
    return Compact(std::to_string(value));
}

}  // namespace VelkTools::Extentions
