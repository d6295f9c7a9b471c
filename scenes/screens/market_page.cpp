// The market page and the start page's button that opens it: a card per item, grouped by kind, each with a
// preview drawn from the item's colour (or its picture), its price or whether it is owned, and a back button.
#include "data/market.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "flow/start_menu_handler.h"
#include "scenes/screens/market_menu.h"
#include "scenes/screens/pages.h"
#include "scenes/screens/pictures.h"
#include "scenes/screens/widgets.h"
#include "scenes/shared/shapes.h"
#include "scenes/shared/shipped_assets.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace scenes {

namespace {

constexpr glm::vec2 CardSize{240, 300};
// From one card's middle to the next, which leaves a gap of 20 between cards 240 wide.
constexpr float CardSpacing = 260;
constexpr glm::vec4 Wheel = Rgb(35, 35, 40);
constexpr glm::vec4 Nose = Rgb(250, 210, 40);
constexpr glm::vec4 PlainShell = Rgb(215, 35, 45);

struct Section {
    MarketItemType type;
    const char* title;
    float y;  // the cards' middle
};
// The sections' middles are 410 apart. A title reaches 220 above its section's middle and a row of
// cards 150 below it, so 40 is left between a row and the next title.
constexpr std::array<Section, 3> Sections{{{MarketItemType::Skin, "SKINS", 430},
                                           {MarketItemType::Hover, "HOVERS", 20},
                                           {MarketItemType::Trail, "TRAILS", -390}}};

// "MarketItem_GoldenWagon": a name a script can click.
std::string CardName(const std::string& itemName) {
    std::string name = "MarketItem_";
    for (const char c : itemName) {
        // std::isalnum is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast. Spaces and punctuation are dropped, so "Golden Wagon" gives
        // "MarketItem_GoldenWagon".
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    }
    return name;
}

engine::Image& Rounded(engine::World& world, const char* name, engine::SceneObject& parent, glm::vec2 at,
                       glm::vec2 size, glm::vec4 color) {
    engine::Image& image = MakeImage(world, name, parent, at, size, color);
    image.sprite = UiPictures::Of(parent).Button(size);
    // These shapes lie on top of a card, whose own frame is meant to get the tap.
    image.raycastTarget = false;
    return image;
}

// A small wagon seen from the side, facing right.
void DrawWagon(engine::World& world, engine::SceneObject& preview, glm::vec2 at, float scale, glm::vec4 shell) {
    // Offsets and sizes are scaled but `at` is not, so the wagon shrinks around the point it is
    // placed at: at scale 0.75 the wheels sit 33.75 to either side of it instead of 45.
    Rounded(world, "Shell", preview, at + glm::vec2{0, 10} * scale, glm::vec2{150, 56} * scale, shell);
    Rounded(world, "Nose", preview, at + glm::vec2{68, 10} * scale, glm::vec2{22, 40} * scale, Nose);
    for (const float x : {-45.0f, 45.0f}) {
        Rounded(world, "Wheel", preview, at + glm::vec2{x, -26} * scale, glm::vec2{34, 34} * scale, Wheel);
    }
}

void DrawPreview(engine::World& world, engine::SceneObject& card, const ScriptableExample& item) {
    engine::SceneObject& preview = MakeWidget(world, "Preview", card, {0, 55}, {220, 140});
    // A colour that doesn't parse falls back to the plain shell's red. Only a skin paints the
    // wagon with the item's colour; for a hover or a trail the wagon stays plain and the colour
    // goes to the jets or the puffs.
    const glm::vec4 color = ParseItemColor(item.Color).value_or(PlainShell);
    switch (item.Type) {
    case MarketItemType::Skin: DrawWagon(world, preview, {0, 0}, 1, color); break;
    case MarketItemType::Hover:
        DrawWagon(world, preview, {0, 20}, 0.9f, PlainShell);
        for (const float x : {-40.0f, 40.0f}) {
            Rounded(world, "Jet", preview, {x, -38}, {26, 46}, color);
            // The multiplication leaves red, green and blue alone and halves the alpha.
            Rounded(world, "JetTip", preview, {x, -62}, {14, 20}, color * glm::vec4(1, 1, 1, 0.5f));
        }
        break;
    case MarketItemType::Trail:
        DrawWagon(world, preview, {40, 0}, 0.75f, PlainShell);
        for (int i = 0; i < 4; ++i) {
            // The puffs shrink and fade away from the wagon, towards the left since it faces
            // right: sides of 34, 28, 22 and 16 with alpha at 1, 0.8, 0.6 and 0.4 of the colour's
            // own.
            const float side = 34 - 6 * static_cast<float>(i);
            const glm::vec4 faded = color * glm::vec4(1, 1, 1, 1 - 0.2f * static_cast<float>(i));
            Rounded(world, "Puff", preview, {-30 - 26 * static_cast<float>(i), 8}, {side, side}, faded);
        }
        break;
    }
}

// Builds one card around its frame image: the button, the MarketCard and the frame share one
// object, and the preview and labels are its children. The price and state texts aren't settled
// here; MarketCard::Show does that on the menu's next Refresh.
engine::Ref<MarketCard> BuildCard(engine::World& world, engine::SceneObject& row, MarketMenu& menu,
                                  const std::shared_ptr<ScriptableExample>& item, float x) {
    engine::Image& frame = MakeImage(world, CardName(item->Name), row, {x, 0}, CardSize, palette::Panel);
    frame.sprite = UiPictures::Of(row).Button(CardSize);
    engine::SceneObject& object = frame.sceneObject();
    auto& button = object.AddComponent<engine::Button>();
    GuardTouches(object);
    auto& card = object.AddComponent<MarketCard>();
    // The string has to match the name MarketCard registers in its constructor.
    button.AddBinding(card, "OnCardTap");
    DrawPreview(world, object, *item);

    LabelStyle name;
    name.fontSize = 30;
    MakeLabel(world, "ItemName", object, {0, -45}, {230, 50}, item->Name, name);
    const PriceTag price = MakePriceTag(world, object, {-50, -105}, {50, -105}, {120, 60}, "PriceText");
    LabelStyle state;
    state.fontSize = 36;
    state.color = {0.75f, 0.9f, 0.8f, 1};
    // Sits at the price's height, since Show never has both visible. It stays empty until then.
    engine::Text& stateText = MakeLabel(world, "StateText", object, {0, -105}, {230, 60}, "", state);

    // Shares the catalogue's item instead of copying it: MarketMenu::Refresh finds the worn card
    // by comparing item addresses, and a copy would never match.
    card.Item = item;
    card.Menu = engine::Ref<MarketMenu>(menu);
    card.PriceText = engine::Ref<engine::Text>(price.text);
    card.PriceCoin = engine::Ref<engine::SceneObject>(price.coin.sceneObject());
    card.StateText = engine::Ref<engine::Text>(stateText);
    card.Frame = engine::Ref<engine::Image>(frame);
    return engine::Ref<MarketCard>(card);
}

void BuildSection(engine::World& world, engine::SceneObject& page, MarketMenu& menu, const Section& section) {
    std::vector<std::shared_ptr<ScriptableExample>> items;
    for (const auto& item : menu.Catalogue.items) {
        if (item->Type == section.type) items.push_back(item);
    }
    // A kind without items gets neither a title nor a row.
    if (items.empty()) return;
    LabelStyle title;
    title.fontSize = 44;
    title.color = palette::Coin;
    MakeLabel(world, std::string(section.title) + "Title", page, {0, section.y + 190}, {600, 60}, section.title, title);
    engine::SceneObject& row = MakeWidget(world, std::string(section.title) + "Row", page, {0, section.y},
                                          {CardSpacing * 4, CardSize.y});
    // Four to a row, which is what the screen's width holds; a longer list runs on in a second row below.
    const float middle = static_cast<float>(std::min<std::size_t>(items.size(), 4) - 1) / 2;
    for (std::size_t i = 0; i < items.size() && i < 8; ++i) {
        // Centres a row of up to four: three items have middle 1 and land at -260, 0 and 260, four
        // have middle 1.5 and land at -390, -130, 130 and 390. As the middle counts four at most,
        // a fifth item starts again at -390.
        const float x = CardSpacing * (static_cast<float>(i % 4) - middle);
        const float y = i < 4 ? 0.0f : -CardSize.y - 20;
        engine::Ref<MarketCard> card = BuildCard(world, row, menu, items[i], x);
        // BuildCard places each card at height 0 in the row, so cards from the fifth on are moved
        // down afterwards, by 320: a card's height and a gap of 20.
        if (y != 0) card->transform().SetLocalPosition(card->transform().localPosition() + glm::vec3(0, y, 0));
        // Refresh walks this list, so a card left out of it would never show its price or state.
        menu.Cards.push_back(card);
    }
    if (items.size() > 8) {
        engine::Log::Error("market: only the first 8 of the " + std::to_string(items.size()) + " " + section.title +
                           " fit on the page");
    }
}

}  // namespace

void BuildMarketPage(engine::World& world, engine::SceneObject& canvas, StartMenuHandler& start) {
    MarketCatalogue catalogue = ShippedMarketCopy();
    // Has to come before the catalogue is moved into the menu below. A problem is only logged, and
    // the page is built with the items that remain.
    for (const std::string& problem : catalogue.problems) engine::Log::Error("market: " + problem + "; left out");

    // Over the start page and all of it: presses on the page never reach the start page below.
    engine::SceneObject& page = MakeStretchedWidget(world, "MarketMenu", canvas);
    page.AddComponent<engine::Image>().color = {0.07f, 0.09f, 0.2f, 1};
    auto& menu = page.AddComponent<MarketMenu>();
    // Must be in place before the sections are built, because BuildSection picks its items from
    // menu.Catalogue.
    menu.Catalogue = std::move(catalogue);
    LabelStyle title;
    title.fontSize = 96;
    MakeLabel(world, "MarketTitle", page, {0, 760}, {700, 130}, "MARKET", title);
    menu.CurrencyText = engine::Ref<engine::Text>(BuildCurrencyBar(world, page, "MarketCurrency").amount);
    for (const Section& section : Sections) BuildSection(world, page, menu, section);
    LabelStyle status;
    status.fontSize = 40;
    status.color = palette::Coin;
    menu.Status = engine::Ref<engine::Text>(MakeLabel(world, "MarketStatus", page, {0, -640}, {1000, 70}, "", status));
    MakeButton(world, "MarketBackButton", page, {0, -800}, {480, 150}, palette::Go, "BACK", 60)
        .button.AddBinding(menu, "Close");
    // Built in full first, then hidden until MarketMenu::Open activates it.
    page.SetActive(false);

    // Top right, under the coins.
    engine::Button& open =
        MakeButton(world, "MarketButton", start.sceneObject(), {390, 750}, {240, 100}, palette::Panel, "MARKET", 36)
            .button;
    // This button belongs to the start page, so it can be pressed while the market page, which
    // holds the menu, is hidden.
    open.AddBinding(menu, "Open");
    start.MarketButton = engine::Ref<engine::SceneObject>(open.sceneObject());
    start.MarketMenu = engine::Ref<engine::SceneObject>(page);
}

}  // namespace scenes
