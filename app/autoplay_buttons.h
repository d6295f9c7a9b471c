// What the built-in player sees of the UI: which named buttons a tap would click, and the upgrades on offer.
#pragma once

#include "app/autoplay_choices.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {
class World;
}  // namespace engine

namespace app {

inline constexpr std::array<std::string_view, 3> UpgradeButtonNames = {
    "UpgradeButton_Roller", "UpgradeButton_WagonCount", "UpgradeButton_Speed"};

// True when a tap at the centre of the button named `name` would click it: the first active, enabled button
// of that name (the one a click by name presses) is interactable, its centre is on the screen, and no other
// widget there catches the press first.
bool IsClickable(engine::World& world, std::string_view name);

// The upgrade buttons that are on the page, in UpgradeButtonNames order, each with the price of the asset its
// UpgradeButton shows; a button without an UpgradeButton or an asset is not an offer.
std::vector<UpgradeOffer> ReadUpgradeOffers(engine::World& world);

}  // namespace app
