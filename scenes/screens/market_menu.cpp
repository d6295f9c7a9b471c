/*
 * Keeps the market's cards in step with the catalogue and the player's coins. A tap goes from
 * MarketCard::OnCardTap to MarketMenu::Tap, where market::Tap decides the outcome, Status reports
 * it and Refresh redraws the cards, as one purchase can change what the others show. Refresh also
 * runs when the page is enabled and, while it is visible, when the currency changes.
 */
#include "scenes/screens/market_menu.h"

#include "data/data_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "scenes/screens/pages.h"
#include "toolkit/extensions/integer_extensions.h"

namespace scenes {

namespace {

constexpr glm::vec4 WornFrame{0.2f, 0.7f, 0.35f, 1};
constexpr glm::vec4 PlainFrame = palette::Panel;
constexpr glm::vec4 Affordable{1, 1, 1, 1};
constexpr glm::vec4 TooDear{1, 0.45f, 0.4f, 1};

std::string Outcome(MarketPurchase purchase, const ScriptableExample& item) {
    switch (purchase) {
    case MarketPurchase::Bought: return item.Name + " bought!";
    case MarketPurchase::Chosen: return item.Name + " is on";
    case MarketPurchase::TakenOff: return item.Name + " is off";
    case MarketPurchase::TooDear: return "Not enough coins for " + item.Name;
    }
    // Reached only by a value outside the cases above.
    return "";
}

}  // namespace

void MarketMenu::Awake() {
    // Class-wide and never unsubscribed: the list skips this page once the scene reloads.
    DataManager::OnCurrencyUpdate.Subscribe(this, &MarketMenu::OnCurrencyUpdate);
}

void MarketMenu::OnEnable() {
    // Also wipes the message of the last tap from an earlier visit.
    if (Status) Status->text = Catalogue.items.empty() ? "The market has nothing to sell yet" : "";
    Refresh();
}

void MarketMenu::Open() { sceneObject().SetActive(true); }

void MarketMenu::Close() { sceneObject().SetActive(false); }

void MarketMenu::Tap(ScriptableExample& item) {
    const MarketPurchase purchase = market::Tap(Catalogue, item);
    if (Status) Status->text = Outcome(purchase, item);
    Refresh();
}

void MarketMenu::OnCurrencyUpdate() {
    // A hidden page can skip this, because OnEnable refreshes it when it is shown again.
    if (sceneObject().activeInHierarchy()) Refresh();
}

void MarketMenu::Refresh() {
    if (CurrencyText) CurrencyText->text = VelkTools::Extentions::IntegerExtensions::LargeIntToString(DataManager::Currency());
    // Indexed below by the item type's numeric value, so the order must follow MarketItemType and
    // a new type needs its own entry here.
    const ScriptableExample* const worn[] = {market::Worn(Catalogue, MarketItemType::Skin),
                                             market::Worn(Catalogue, MarketItemType::Hover),
                                             market::Worn(Catalogue, MarketItemType::Trail)};
    for (const engine::Ref<MarketCard>& card : Cards) {
        if (!missing.Check(*this, card, "MarketMenu has a card that is gone")) continue;
        if (!card->Item) continue;  // the card reports it on its tap
        // Compares addresses, not names: a card has to hold the catalogue's own item to be
        // recognised as worn.
        card->Show(worn[static_cast<int>(card->Item->Type)] == card->Item.get());
    }
}

void MarketCard::OnCardTap() {
    if (!missing.Check(*this, Item, "MarketCard has no Item") || !missing.Check(*this, Menu, "MarketCard has no Menu")) {
        return;
    }
    Menu->Tap(*Item);
}

void MarketCard::Show(bool worn) {
    if (!Item) return;
    const bool owned = Item->IsUnlock();
    if (PriceText) {
        // The price and the state are opposites: an owned item shows only the state, an unowned
        // one only the price and its coin.
        PriceText->sceneObject().SetActive(!owned);
        PriceText->text = VelkTools::Extentions::IntegerExtensions::LargeIntToString(Item->Price);
        // Coins equal to the price are enough: with 100 coins a price of 100 is white and one of
        // 101 is red.
        PriceText->color = DataManager::Currency() >= Item->Price ? Affordable : TooDear;
    }
    if (PriceCoin) PriceCoin->SetActive(!owned);
    if (StateText) {
        StateText->sceneObject().SetActive(owned);
        StateText->text = worn ? "IN USE" : "OWNED";
    }
    if (Frame) Frame->color = worn ? WornFrame : PlainFrame;
}

}  // namespace scenes
