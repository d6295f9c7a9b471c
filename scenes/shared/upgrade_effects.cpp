/*
 * Turns upgrade assets into multipliers and card texts, with each lookup allowing a null manager
 * or a missing asset so that callers get the neutral value, 1 or 0.
 */
#include "scenes/shared/upgrade_effects.h"

#include "data/upgrade_manager.h"

#include <cmath>

namespace scenes {

int UpgradeLevel(const UpgradeManager* upgrades, UpgradeTypes type) {
    const UpgradeBase* const asset = upgrades ? upgrades->FindUpgrade(type) : nullptr;
    return asset ? asset->Level() : 0;
}

float SpeedFactor(const UpgradeManager* upgrades) {
    const UpgradeBase* const speed = upgrades ? upgrades->FindUpgrade(UpgradeTypes::Speed) : nullptr;
    // Keeps the division below from a zero or negative base; past it, StartValue 10 and a current
    // value of 12 give 1.2.
    if (!speed || speed->StartValue <= 0) return 1;
    const float factor = static_cast<float>(speed->GetCurrentValue()) / static_cast<float>(speed->StartValue);
    // A negative level (a hand-edited file) never slows the game below its base.
    return std::isfinite(factor) && factor > 1 ? factor : 1;
}

float RollerFactor(const UpgradeManager* upgrades) {
    const int level = UpgradeLevel(upgrades, UpgradeTypes::Roller);
    // Steps add up rather than compound: level 3 gives 1 + 0.08 * 3 = 1.24.
    return level > 0 ? 1 + RollerStepPerLevel * static_cast<float>(level) : 1;
}

std::string UpgradeTagline(const UpgradeManager* upgrades, UpgradeTypes type, bool kick) {
    switch (type) {
    case UpgradeTypes::Roller:
        return "+" + std::to_string(static_cast<int>(std::lround(RollerStepPerLevel * 100))) + "% THROW";
    case UpgradeTypes::WagonCount:
        return kick ? "+1 BOUNCE" : "+1 CAR";
    case UpgradeTypes::Speed: {
        const UpgradeBase* const speed = upgrades ? upgrades->FindUpgrade(UpgradeTypes::Speed) : nullptr;
        // Rounds instead of truncating, so a Multiplier of 1.15 reads 15 even if float error
        // leaves 14.99.
        const long percent = speed ? std::lround((speed->Multiplier - 1) * 100) : 0;
        return "+" + std::to_string(percent) + (kick ? "% KICK" : "% SPEED");
    }
    }
    return "";
}

}  // namespace scenes
