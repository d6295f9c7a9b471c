#include "flow/upgrade_button.h"

#include "data/data_manager.h"
#include "data/upgrade_manager.h"
#include "toolkit/extensions/integer_extensions.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {
constexpr const char* NoUpgrade = "UpgradeButton has no UpgradeBase asset";

// Currency minus the price, kept within the int range: a price read as "unpayable" (the largest int)
// taken from a debt must not wrap around to a fortune.
int PayFrom(int currency, int price) {
    const std::int64_t rest = static_cast<std::int64_t>(currency) - price;
    const std::int64_t low = std::numeric_limits<int>::min();
    const std::int64_t high = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(rest, low, high));
}

// A price saturated to the largest int stands for one beyond the int range: nobody can pay it, not even a
// player holding exactly that many coins.
bool IsUnpayable(int price) { return price == std::numeric_limits<int>::max(); }
}  // namespace

void UpgradeButton::Start() {
    SetUI();
    DataManager::OnCurrencyUpdate.Subscribe(this, &UpgradeButton::SetUI);
}

void UpgradeButton::SetUI() {
    if (!missing.Check(*this, UpgradeBase, NoUpgrade)) return;
    using VelkTools::Extentions::IntegerExtensions;
    const int price = UpgradeBase->GetCurrentLevelUpAmount();
    if (missing.Check(*this, ValueText, "UpgradeButton has no ValueText label")) {
        ValueText->text = IntegerExtensions::LargeIntToString(UpgradeBase->GetCurrentValue());
    }
    if (missing.Check(*this, LevelText, "UpgradeButton has no LevelText label")) {
        LevelText->text = "LVL" + std::to_string(UpgradeBase->Level());
    }
    if (missing.Check(*this, CurrencyText, "UpgradeButton has no CurrencyText label")) {
        CurrencyText->text = IntegerExtensions::LargeIntToString(price);
    }
    // Exactly the price is enough.
    const bool affordable = !IsUnpayable(price) && DataManager::Currency() >= price;
    if (missing.Check(*this, Button, "UpgradeButton has no Button")) Button->interactable = affordable;
    if (missing.Check(*this, Arrow, "UpgradeButton has no Arrow object")) Arrow->SetActive(affordable);
}

void UpgradeButton::OnButtonTap() {
    if (!missing.Check(*this, UpgradeBase, NoUpgrade)) return;
    const int level = UpgradeBase->Level();
    // The last level has no next one (and its price saturates to unpayable anyway).
    if (level == std::numeric_limits<int>::max()) return;
    const int price = UpgradeBase->GetCurrentLevelUpAmount();
    if (IsUnpayable(price)) return;
    UpgradeBase->SetLevel(level + 1);
    // Raises the currency callbacks: every button and label shows the new level and price now.
    DataManager::SetCurrency(PayFrom(DataManager::Currency(), price));
    if (missing.Check(*this, UpgradeManager::Instance, "UpgradeButton finds no UpgradeManager in the scene")) {
        UpgradeManager::Instance->Upgrade(UpgradeBase->UpgradeType);
    }
}
