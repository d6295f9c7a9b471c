// One upgrade on offer: its value, level and next price, enabled only while the player can pay; a press buys a level.
#pragma once

#include "data/upgrade_base.h"
#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <memory>

class UpgradeButton : public engine::Component {
public:
    engine::Ref<engine::Text> ValueText;
    engine::Ref<engine::Text> LevelText;     // "LVL3"
    engine::Ref<engine::Text> CurrencyText;  // the price of the next level
    engine::Ref<engine::Button> Button;      // interactable exactly while the price can be paid
    engine::Ref<engine::SceneObject> Arrow;  // shown exactly while Button is interactable
    std::shared_ptr<::UpgradeBase> UpgradeBase;  // the asset shown and bought

    UpgradeButton() { RegisterOperation("OnButtonTap", &UpgradeButton::OnButtonTap); }

    // Texts and affordability, read from the asset and the player's store now.
    void SetUI();
    // Buys one level at the shown price and announces it on the upgrade registry. Affordability is not
    // checked again: the button's interactable flag is the guard.
    void OnButtonTap();

protected:
    // Checks the configured references once.
    void Awake() override;
    // SetUI, then again at every currency change while the button is shown.
    void Start() override;
    // Shows what changed while it was hidden.
    void OnEnable() override;

private:
    void CurrencyChanged();

    bool stale = false;  // a currency change came while hidden
    engine::MissingReference missing;
};
