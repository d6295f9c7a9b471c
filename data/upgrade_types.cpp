/*
 * Maps upgrade types to names and back through one table; matching is exact.
 */
#include "data/upgrade_types.h"

#include "data/enum_names.h"

std::string UpgradeTypeName(UpgradeTypes type) { return EnumName(type, UpgradeTypeNames); }

std::optional<UpgradeTypes> ParseUpgradeType(std::string_view name) {
    return EnumFromName<UpgradeTypes>(name, UpgradeTypeNames);
}
