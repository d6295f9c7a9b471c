// Compact display of large integers (currency amounts, upgrade numbers): 1234 shows as "1.2K".
#pragma once

#include <string>

namespace VelkTools::Extentions {

class IntegerExtensions {
public:
    // Up to three digits unchanged; longer values as the leading digits, a point, one truncated digit and
    // K, M, B (T and Q for texts of 13 and 16 digits). No rounding: 1999999 is "1.9M", 1000 is "1.0K".
    // A negative value shows as its magnitude's text with a leading "-" (-1500 is "-1.5K", -999 is "-999"),
    // so the sign never takes a digit's place.
    static std::string LargeIntToString(int Value);
};

}  // namespace VelkTools::Extentions
