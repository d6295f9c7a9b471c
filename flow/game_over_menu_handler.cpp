/*
 * Keeps the after-level menu in step with the stored currency and hands both of its buttons to
 * GamePlayManager, differing only in the flag passed to LoadMainMenu. Init has to be called for
 * the currency label to follow changes.
 */
#include "flow/game_over_menu_handler.h"

#include "data/data_manager.h"
#include "flow/game_play_manager.h"
#include "toolkit/extensions/integer_extensions.h"

#include <glm/common.hpp>

namespace {
constexpr const char* NoGamePlay = "GameOverMenuHandler finds no GamePlayManager in the scene";
}  // namespace

void GameOverMenuHandler::Init() {
    if (missing.Check(*this, continueButton, "GameOverMenuHandler has no continueButton")) {
        continueButton->interactable = false;
    }
    // Written once directly, so the label is filled before the first change is announced.
    SetCurrency();
    DataManager::OnCurrencyUpdate.Subscribe(this, &GameOverMenuHandler::SetCurrency);
}

void GameOverMenuHandler::SetCurrency() {
    if (!missing.Check(*this, currencyText, "GameOverMenuHandler has no currencyText label")) return;
    currencyText->text = VelkTools::Extentions::IntegerExtensions::LargeIntToString(DataManager::Currency());
}

void GameOverMenuHandler::SetBarFill(float value) {
    if (!missing.Check(*this, BarFill, "GameOverMenuHandler has no BarFill image")) return;
    BarFill->SetFillAmount(value);
    // Read back: the image has already clamped the value to 0..1.
    const float fill = BarFill->fillAmount();
    if (!missing.Check(*this, Baloon, "GameOverMenuHandler has no Baloon marker")) return;
    // Maps the fill onto the marker's travel: 0 gives -200, 0.5 gives 0 and 0.75 gives 100.
    const float x = glm::mix(-balonMinMax, balonMinMax, fill);
    Baloon->SetAnchoredPosition({x, Baloon->anchoredPosition().y});
}

void GameOverMenuHandler::OnContinueTap() {
    if (missing.Check(*this, GamePlayManager::Instance, NoGamePlay)) GamePlayManager::Instance->LoadMainMenu(true);
}

void GameOverMenuHandler::OnRetryTap() {
    if (missing.Check(*this, GamePlayManager::Instance, NoGamePlay)) GamePlayManager::Instance->LoadMainMenu(false);
}
