/*
 * Keeps the currency label in step with the player's store and hands over from the menu to the HUD
 * when the level starts. The label is written by SetCurrency both at Start and from the currency
 * event, so both paths format it alike.
 */
#include "flow/start_menu_handler.h"

#include "data/data_manager.h"
#include "engine/core/scene_object.h"
#include "flow/game_play_manager.h"
#include "toolkit/extensions/integer_extensions.h"

void StartMenuHandler::Awake() {
    engine::RequireConfigured(*this, "StartMenuHandler",
                              {{currencyText, "currencyText label"},
                               {GameMenuHandler, "GameMenuHandler (HUD)"},
                               {vibrationButton, "vibrationButton image"}});
}

void StartMenuHandler::Start() {
    // Written once by hand, since the subscription below covers only later changes.
    SetCurrency();
    DataManager::OnCurrencyUpdate.Subscribe(this, &StartMenuHandler::SetCurrency);
}

void StartMenuHandler::SetCurrency() {
    if (!currencyText) return;
    currencyText->text = VelkTools::Extentions::IntegerExtensions::LargeIntToString(DataManager::Currency());
}

void StartMenuHandler::OnStartButtonTap() {
    // The controller's subscribers (and the progression event) run before the screens change.
    if (missing.Check(*this, GamePlayManager::Instance, "StartMenuHandler finds no GamePlayManager in the scene")) {
        GamePlayManager::Instance->GameStarted();
    }
    // Outside the check above: without a controller the screens still change.
    if (GameMenuHandler) GameMenuHandler->sceneObject().SetActive(true);
    sceneObject().SetActive(false);
}

void StartMenuHandler::OnSettingsTap() {
    if (!vibrationButton) return;
    engine::SceneObject& button = vibrationButton->sceneObject();
    // Flips the object's own current state, so there is no separate open flag to keep in step.
    button.SetActive(!button.activeSelf());
}
