// The menu after a level: the currency, continue and retry, and a marker riding along a progress bar.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class GameOverMenuHandler : public engine::Component {
public:
    engine::Ref<engine::Text> currencyText;
    engine::Ref<engine::Button> continueButton;  // made non-interactable by Init
    engine::Ref<engine::RectTransform> Baloon;   // rides along the bar
    engine::Ref<engine::Image> BarFill;          // a filled image

    // Scene data of screen parts that have no behaviour yet (retry, unlock meter, high score).
    engine::Ref<engine::Button> retrybutton;
    engine::Ref<engine::Text> NextUnlockMeter;
    engine::Ref<engine::Text> HighscoreText;
    engine::Ref<engine::Text> CurrentScore;
    engine::Ref<engine::SceneObject> Bar;
    engine::Ref<engine::SceneObject> NewChar;
    engine::Ref<engine::RectTransform> HighScoreBaloon;

    GameOverMenuHandler() {
        RegisterOperation("OnContinueTap", &GameOverMenuHandler::OnContinueTap);
        RegisterOperation("OnRetryTap", &GameOverMenuHandler::OnRetryTap);
    }

    // Continue off (for good), the currency label, and one more subscription to currency changes per call.
    void Init();
    void SetCurrency();
    // The bar's fill (kept within 0..1 by the image) and the marker at x = -200 + 400 * fill, y unchanged.
    // The scene's wiring decides what the bar shows.
    void SetBarFill(float value);
    // LoadMainMenu(true) on the gameplay controller.
    void OnContinueTap();
    // LoadMainMenu(false).
    void OnRetryTap();

private:
    float balonMinMax = 200;  // half the marker's travel, in canvas units; fixed
    engine::MissingReference missing;
};
