// Names of the game's enumerations as asset files and persisted keys spell them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// The name of `value` in `names` (indexed by the enumerator's number); a number outside the list is
// written as its decimal digits, so a stray value still makes a distinct, readable key.
template <class E, std::size_t N>
std::string EnumName(E value, const std::array<std::string_view, N>& names) {
    const auto number = static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value));
    if (number >= 0 && number < static_cast<std::int64_t>(N)) return std::string(names[static_cast<std::size_t>(number)]);
    return std::to_string(number);
}

// The enumerator spelled exactly `name` (case-sensitive), or none.
template <class E, std::size_t N>
std::optional<E> EnumFromName(std::string_view name, const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}
