// The menu before a level: the currency, the start button (HUD on, menu off) and the settings toggle.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/game_menu_handler.h"

#include <memory>

class StartMenuHandler : public engine::Component {
public:
    engine::Ref<engine::Text> currencyText;
    engine::Ref<engine::Image> vibrationButton;  // the settings button shows or hides its scene object
    engine::Ref<::GameMenuHandler> GameMenuHandler;  // switched on when the level starts

    // Scene data of screen parts that have no behaviour yet (vibration sprites, market, offline earnings).
    std::shared_ptr<engine::Sprite> hapticOn;
    std::shared_ptr<engine::Sprite> hapticOff;
    engine::Ref<engine::SceneObject> Settings;
    engine::Ref<engine::SceneObject> StartButton;
    engine::Ref<engine::SceneObject> MarketButton;
    engine::Ref<engine::SceneObject> MarketMenu;
    engine::Ref<engine::SceneObject> OfflineEarn;
    engine::Ref<engine::Button> start;
    engine::Ref<engine::Text> offlineText;

    StartMenuHandler() {
        RegisterOperation("OnStartButtonTap", &StartMenuHandler::OnStartButtonTap);
        RegisterOperation("OnSettingsTap", &StartMenuHandler::OnSettingsTap);
    }

    // GameStarted on the gameplay controller (its subscribers run inside), then the HUD on, this menu off.
    void OnStartButtonTap();
    // Shows or hides the vibration button; the Vibration setting itself is not touched.
    void OnSettingsTap();
    // The currency label, as LargeIntToString writes it.
    void SetCurrency();

protected:
    // Writes the label and follows every currency change from then on.
    void Start() override;

private:
    engine::MissingReference missing;
};
