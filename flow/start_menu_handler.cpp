#include "flow/start_menu_handler.h"

#include "data/data_manager.h"
#include "engine/core/scene_object.h"
#include "flow/game_play_manager.h"
#include "toolkit/extensions/integer_extensions.h"

void StartMenuHandler::Start() {
    SetCurrency();
    DataManager::OnCurrencyUpdate.Subscribe(this, &StartMenuHandler::SetCurrency);
}

void StartMenuHandler::SetCurrency() {
    if (!missing.Check(*this, currencyText, "StartMenuHandler has no currencyText label")) return;
    currencyText->text = VelkTools::Extentions::IntegerExtensions::LargeIntToString(DataManager::Currency());
}

void StartMenuHandler::OnStartButtonTap() {
    // The controller's subscribers (and the progression event) run before the screens change.
    if (missing.Check(*this, GamePlayManager::Instance, "StartMenuHandler finds no GamePlayManager in the scene")) {
        GamePlayManager::Instance->GameStarted();
    }
    if (missing.Check(*this, GameMenuHandler, "StartMenuHandler has no GameMenuHandler (HUD)")) {
        GameMenuHandler->sceneObject().SetActive(true);
    }
    sceneObject().SetActive(false);
}

void StartMenuHandler::OnSettingsTap() {
    if (!missing.Check(*this, vibrationButton, "StartMenuHandler has no vibrationButton image")) return;
    engine::SceneObject& button = vibrationButton->sceneObject();
    button.SetActive(!button.activeSelf());
}
