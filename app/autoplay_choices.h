// What the built-in player decides: which upgrade to buy, how to pull the sling, how long to think.
#pragma once

#include "engine/core/random.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace app {

// One upgrade button as the player sees it on the start page.
struct UpgradeOffer {
    std::string button;      // the button's scene object name
    int price = 0;           // the next level's price
    bool clickable = false;  // interactable (the player can pay) and under a finger
};

// The offer to buy: the cheapest clickable one, the first of equal prices; none when nothing can be bought.
std::optional<std::size_t> CheapestAffordable(std::span<const UpgradeOffer> offers);

enum class LaunchKind { Good, Weak, Sideways };

// How far the sling is pulled, in the game's own shares: `pull` of the full pull-back (0.6 launches),
// `side` of the sideways limit, signed (beyond 0.2 either way the wagon is thrown off).
struct Launch {
    LaunchKind kind = LaunchKind::Good;
    float pull = 0;
    float side = 0;
};

// Mostly good (pull 0.7 to 1, side under 0.1); one launch in six misses: half of those too weak
// (pull 0.2 to 0.45), half sideways (side 0.35 to 0.8, either way).
Launch ChooseLaunch(engine::Random& random);

// Screen pixels of a drag that make a share of 1: the sling moves its bone by pixels x speed / 60 at any
// frame rate.
struct DragScale {
    float pullPixels = 0;  // straight down, for the full pull
    float sidePixels = 0;  // sideways, for the sideways limit's full swing
};
DragScale SlingDragScale();

// The finger's way from where the drag starts: right is +x, down is -y.
glm::vec2 DragVector(const Launch& launch, const DragScale& scale);

// The pause before the player acts on what it sees: 0.4 to 0.9 s.
float ThinkSeconds(engine::Random& random);

}  // namespace app
