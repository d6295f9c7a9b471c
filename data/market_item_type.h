// The categories of the market's items.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The numbers index the name table, so both keep one order. The names also end the stored choice
// keys, such as "MarketChoiceHover".
enum class MarketItemType : std::int32_t { Skin = 0, Hover = 1, Trail = 2 };

inline constexpr std::array<std::string_view, 3> MarketItemTypeNames = {"Skin", "Hover", "Trail"};

std::string MarketItemTypeName(MarketItemType type);
std::optional<MarketItemType> ParseMarketItemType(std::string_view name);
