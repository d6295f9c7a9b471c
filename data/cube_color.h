// The colours a level's cubes can have.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Each enumerator's number is its index in the name table, so both must keep one order: Yellow is
// 3, and entry 3 is "Yellow".
enum class CubeColor : std::int32_t { Blue = 0, Purple = 1, Red = 2, Yellow = 3, Green = 4, Pink = 5 };

inline constexpr std::array<std::string_view, 6> CubeColorNames = {"Blue", "Purple", "Red", "Yellow", "Green", "Pink"};

std::string CubeColorName(CubeColor color);
std::optional<CubeColor> ParseCubeColor(std::string_view name);
