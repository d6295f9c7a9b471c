// The market page: opened from the start page, it lists the market's items on cards, buys or puts on the one
// tapped, and says what the tap did.
#pragma once

#include "data/market.h"
#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <memory>
#include <string>
#include <vector>

namespace scenes {

class MarketCard;

// On the page's own object, which it shows and hides.
class MarketMenu : public engine::Component {
public:
    MarketCatalogue Catalogue;
    std::vector<engine::Ref<MarketCard>> Cards;
    engine::Ref<engine::Text> CurrencyText;
    engine::Ref<engine::Text> Status;  // what the last tap did

    MarketMenu() {
        RegisterOperation("Open", &MarketMenu::Open);
        RegisterOperation("Close", &MarketMenu::Close);
    }

    void Open();
    void Close();
    // A card's tap: buys or puts on its item, then every card and the currency show the outcome.
    void Tap(ScriptableExample& item);
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void OnCurrencyUpdate();

    engine::MissingReference missing;
};

// One item: its preview, name and price, or whether the player owns or wears it.
class MarketCard : public engine::Component {
public:
    std::shared_ptr<ScriptableExample> Item;
    engine::Ref<MarketMenu> Menu;
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::SceneObject> PriceCoin;  // beside the price while the item is for sale
    engine::Ref<engine::Text> StateText;         // "OWNED" or "IN USE" once bought
    engine::Ref<engine::Image> Frame;            // lit while the item is worn

    MarketCard() { RegisterOperation("OnCardTap", &MarketCard::OnCardTap); }

    void OnCardTap();
    // `worn` is whether the wagon wears this item now.
    void Show(bool worn);

private:
    engine::MissingReference missing;
};

}  // namespace scenes
