/*
 * Compares the currency with its value at the game's start and runs a label up to the difference.
 * Currency events update the total; Update only animates towards it.
 */
#include "scenes/screens/earned_coins.h"

#include "data/data_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "flow/game_play_manager.h"
#include "toolkit/extensions/integer_extensions.h"

#include <algorithm>
#include <cstdint>

namespace scenes {

void EarnedCoins::Start() {
    if (missing.Check(*this, GamePlayManager::Instance, "EarnedCoins has no GamePlayManager in the scene")) {
        GamePlayManager::Instance->OnGameStart.Subscribe(this, &EarnedCoins::GameStarted);
    }
    DataManager::OnCurrencyUpdate.Subscribe(this, &EarnedCoins::CurrencyChanged);
    missing.Check(*this, Label, "EarnedCoins has no Label");
}

void EarnedCoins::GameStarted() {
    startCurrency = DataManager::Currency();
    earnedCoins = 0;
    counting = true;
}

void EarnedCoins::CurrencyChanged() {
    if (!counting) return;
    // Widened to 64 bits so the subtraction cannot overflow. Ending below the starting amount
    // counts as 0.
    const std::int64_t gained = static_cast<std::int64_t>(DataManager::Currency()) - startCurrency;
    earnedCoins = static_cast<int>(std::max<std::int64_t>(0, gained));
}

void EarnedCoins::Update() {
    if (!Label || !Label->sceneObject().activeInHierarchy()) {
        shown = 0;  // the count starts afresh each time the page comes up
        return;
    }
    const float total = static_cast<float>(earnedCoins);
    // A total of 100 climbs at 125 a second and takes 0.8 s; small totals climb at no less than 10
    // a second.
    shown = std::min(total, shown + std::max(10.0f, total / CountSeconds) * time().deltaTime);
    Write(static_cast<int>(shown));
}

void EarnedCoins::Write(int coins) {
    // The text is rebuilt only when the whole number changes.
    if (coins == written) return;
    written = coins;
    Label->text = "+" + VelkTools::Extentions::IntegerExtensions::LargeIntToString(coins);
}

}  // namespace scenes
