// One upgrade's configuration and its persisted level: the price of the next level and the value it gives.
#pragma once

#include "data/upgrade_types.h"

#include <string>

// A data asset, shared by the scene (one per type). The level lives in the player's store only, read and
// written at every use, so two assets of the same type share one level.
class UpgradeBase {
public:
    UpgradeTypes UpgradeType = UpgradeTypes::Roller;
    int StartValue = 0;  // value at level 0 (speed only)
    float Multiplier = 0;  // growth of the value per level (speed only)
    int FirstLevelUpAmount = 0;  // price of going from level 0 to 1
    float CurrencyMultiplier = 0;  // growth of the price per level

    // Any value is stored, without bounds; nothing is raised. A missing key reads as 0 and is not written.
    int Level() const;
    void SetLevel(int value);

    // ceil(multiplier ^ level * baseValue), all in single precision.
    static float GetValue(float baseValue, float multiplier, int level);
    // The price of the next level-up at the current level.
    int GetCurrentLevelUpAmount() const;
    // Speed: its value at the current level; Roller and WagonCount: the level itself.
    int GetCurrentValue() const;

    // The store key of this asset's level: "levelKey" followed by the type's name.
    std::string LevelKey() const;

private:
    std::string key = "levelKey";
};

// The nearest int to a formula result; a result beyond the int range (or not a number) saturates at the
// nearest end (not a number reads as the largest int: a price nobody can pay).
int SaturatingRound(float value);
