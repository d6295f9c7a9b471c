// The three upgrades on sale; their names are part of the persisted level keys, so they never change.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class UpgradeTypes : std::int32_t { Roller = 0, WagonCount = 1, Speed = 2 };

inline constexpr std::array<std::string_view, 3> UpgradeTypeNames = {"Roller", "WagonCount", "Speed"};

std::string UpgradeTypeName(UpgradeTypes type);
std::optional<UpgradeTypes> ParseUpgradeType(std::string_view name);
