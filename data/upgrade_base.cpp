/*
 * Turns the stored level into a price or a value: GetValue applies the growth formula and
 * SaturatingRound brings the result into int range. Nothing is cached, so a new level shows at the
 * next call.
 */
#include "data/upgrade_base.h"

#include "engine/platform/player_prefs.h"

#include <cmath>
#include <limits>

int UpgradeBase::Level() const { return engine::PlayerPrefs::GetInt(LevelKey(), 0); }

void UpgradeBase::SetLevel(int value) { engine::PlayerPrefs::SetInt(LevelKey(), value); }

float UpgradeBase::GetValue(float baseValue, float multiplier, int level) {
    const float power = std::pow(multiplier, static_cast<float>(level));  // the float overload
    // Base 10, multiplier 1.5 and level 2 give 2.25 * 10 = 22.5, which the ceiling makes 23.
    const float product = power * baseValue;
    return std::ceil(product);
}

int UpgradeBase::GetCurrentLevelUpAmount() const {
    return SaturatingRound(GetValue(static_cast<float>(FirstLevelUpAmount), CurrencyMultiplier, Level()));
}

int UpgradeBase::GetCurrentValue() const {
    if (UpgradeType == UpgradeTypes::Speed) {
        return SaturatingRound(GetValue(static_cast<float>(StartValue), Multiplier, Level()));
    }
    return Level();
}

std::string UpgradeBase::LevelKey() const { return key + UpgradeTypeName(UpgradeType); }

int SaturatingRound(float value) {
    // 2^31 is exact in float; every float below it rounds to an int that fits.
    constexpr float intRangeEnd = 2147483648.0f;
    // Written as a negation so that not-a-number, which fails every comparison, also stops here
    // and never reaches the cast.
    if (!(value < intRangeEnd)) return std::numeric_limits<int>::max();
    if (value < -intRangeEnd) return std::numeric_limits<int>::min();
    return static_cast<int>(std::nearbyint(value));
}
