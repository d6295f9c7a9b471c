// Counters kept in the player's file (level, play count) step on by one and stop at the end of the int range.
#pragma once

#include <limits>

// value + 1, or value itself at the largest int: a hand-edited file must not wrap a counter round to a debt.
constexpr int SaturatingIncrement(int value) {
    return value == std::numeric_limits<int>::max() ? value : value + 1;
}
