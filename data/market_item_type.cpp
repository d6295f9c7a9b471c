/*
 * Maps item types to names and back through one table; matching is exact.
 */
#include "data/market_item_type.h"

#include "data/enum_names.h"

std::string MarketItemTypeName(MarketItemType type) { return EnumName(type, MarketItemTypeNames); }

std::optional<MarketItemType> ParseMarketItemType(std::string_view name) {
    return EnumFromName<MarketItemType>(name, MarketItemTypeNames);
}
