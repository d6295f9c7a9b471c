// One market item (a skin, hover or trail) and whether the player has unlocked it.
#pragma once

#include "data/market_item_type.h"

#include <string>

// A data asset. The unlock flag lives in the player's store under "unlockKey" followed by the name, so
// items of different type with the same name share it.
class ScriptableExample {
public:
    std::string Name;
    std::string Image;  // the item's sprite, by name; empty refers to nothing
    int Id = 0;
    MarketItemType Type = MarketItemType::Skin;
    bool IsDefault = false;  // owned from the start
    int Price = 0;           // in coins, 0 or more
    std::string Color;       // "#RRGGBB": the wagon's shell for a skin, the jets of a hover, the trail's stream

    // A default item is always unlocked (the store is not asked); otherwise only a stored 1 unlocks.
    bool IsUnlock() const;
    // Stores 1 or 0; a default item still reads unlocked after false.
    void SetIsUnlock(bool value);

    std::string UnlockKey() const;

private:
    std::string unlockKey = "unlockKey";
};
