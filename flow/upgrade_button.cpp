#include "flow/upgrade_button.h"

#include "data/data_manager.h"
#include "data/upgrade_manager.h"
#include "toolkit/extensions/integer_extensions.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {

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

void UpgradeButton::Awake() {
    engine::RequireConfigured(*this, "UpgradeButton",
                              {{UpgradeBase, "UpgradeBase asset"},
                               {ValueText, "ValueText label"},
                               {LevelText, "LevelText label"},
                               {CurrencyText, "CurrencyText label"},
                               {Button, "Button"},
                               {Arrow, "Arrow object"}});
}

void UpgradeButton::Start() {
    SetUI();
    DataManager::OnCurrencyUpdate.Subscribe(this, &UpgradeButton::CurrencyChanged);
}

void UpgradeButton::CurrencyChanged() {
    // The start page is hidden while a level is played, when every coin changes the currency: nobody sees the
    // button then, so it catches up once it is shown again.
    if (!sceneObject().activeInHierarchy()) {
        stale = true;
        return;
    }
    SetUI();
}

void UpgradeButton::OnEnable() {
    if (!stale) return;
    stale = false;
    SetUI();
}

void UpgradeButton::SetUI() {
    stale = false;
    if (!UpgradeBase) return;
    using VelkTools::Extentions::IntegerExtensions;
    const int price = UpgradeBase->GetCurrentLevelUpAmount();
    if (ValueText) {
        ValueText->text = IntegerExtensions::LargeIntToString(UpgradeBase->GetCurrentValue());
    }
    if (LevelText) {
        LevelText->text = "LVL" + std::to_string(UpgradeBase->Level());
    }
    if (CurrencyText) {
        CurrencyText->text = IntegerExtensions::LargeIntToString(price);
    }
    // Exactly the price is enough.
    const bool affordable = !IsUnpayable(price) && DataManager::Currency() >= price;
    if (Button) Button->interactable = affordable;
    if (Arrow) Arrow->SetActive(affordable);
}

void UpgradeButton::OnButtonTap() {
    if (!UpgradeBase) return;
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
