// What a fuzz target asserts: a broken promise prints what and where, then aborts, so libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline void Check(bool holds, const char* what, const char* file, int line) {
    if (holds) return;
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, what);
    std::abort();
}

// A message the game prints must be one line, and say something.
inline bool IsOneLine(std::string_view message) {
    return !message.empty() && message.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace fuzz

#define FUZZ_CHECK(condition) ::fuzz::Check((condition), #condition, __FILE__, __LINE__)
