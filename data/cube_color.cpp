/*
 * Converts colours to names and back; digits written for a stray value do not parse back.
 */
#include "data/cube_color.h"

#include "data/enum_names.h"

std::string CubeColorName(CubeColor color) { return EnumName(color, CubeColorNames); }

std::optional<CubeColor> ParseCubeColor(std::string_view name) { return EnumFromName<CubeColor>(name, CubeColorNames); }
