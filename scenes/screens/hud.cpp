// The gameplay page and the HUD: level numbers, the currency, and the two coin templates with their target.
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/game_menu_handler.h"
#include "flow/ui_game_play.h"
#include "scenes/screens/pages.h"
#include "scenes/screens/pictures.h"
#include "scenes/screens/widgets.h"

#include <string>

namespace scenes {

namespace {

constexpr glm::vec2 CoinIconAt{250, 870};
constexpr glm::vec2 CoinSize{80, 80};

// A dormant coin under the HUD, cloned for every coin paid: an image with its rect transform.
engine::SceneObject& BuildCoinTemplate(engine::World& world, engine::SceneObject& hud, const char* name) {
    engine::SceneObject& coin = world.CreateTemplate(name, &hud.transform());
    coin.AddComponent<engine::RectTransform>().SetSizeDelta(CoinSize);
    auto& image = coin.AddComponent<engine::Image>();
    ShowCoin(image);
    image.raycastTarget = false;
    return coin;
}

}  // namespace

CurrencyBar BuildCurrencyBar(engine::World& world, engine::SceneObject& parent, const char* name) {
    engine::SceneObject& bar = MakeWidget(world, name, parent, {0, 0}, {0, 0});
    engine::Image& icon = MakeImage(world, "CoinIcon", bar, CoinIconAt, CoinSize, palette::Coin);
    ShowCoin(icon);
    icon.raycastTarget = false;
    LabelStyle style;
    style.fontSize = 64;
    style.alignment = engine::TextAnchor::MiddleLeft;
    engine::Text& amount = MakeLabel(world, "CurrencyText", bar, CoinIconAt + glm::vec2{170, 0}, {260, 90}, "", style);
    return {amount, icon.transform()};
}

GamePlayParts BuildGamePlayPage(engine::World& world, engine::SceneObject& canvas) {
    engine::SceneObject& page = MakeStretchedWidget(world, "UIGamePlay", canvas);
    page.AddComponent<UIGamePlay>();
    // This level and the next one, joined by a bar, under the top of the screen.
    engine::SceneObject& progress = MakeWidget(world, "LevelProgress", page, {0, 720}, {520, 130});
    MakeImage(world, "LevelBar", progress, {0, 0}, {260, 24}, palette::Panel).raycastTarget = false;
    // Fills from the left with the level's progress, which each game measures.
    engine::Image& fill = MakeImage(world, "LevelBarFill", progress, {0, 0}, {260, 24}, palette::Go);
    fill.raycastTarget = false;
    fill.type = engine::ImageType::Filled;
    fill.SetFillAmount(0);
    const auto badge = [&](const char* name, float x, glm::vec4 color) -> engine::Text& {
        MakeImage(world, std::string(name) + "Badge", progress, {x, 0}, {130, 130}, color).raycastTarget = false;
        LabelStyle style;
        style.fontSize = 64;
        return MakeLabel(world, name, progress, {x, 0}, {130, 130}, "", style);
    };
    engine::Text& current = badge("CurrentLevel", -195, palette::Go);
    engine::Text& next = badge("NextLevel", 195, palette::Panel);
    return {page, current, next, fill};
}

GameMenuHandler& BuildHud(engine::World& world, engine::SceneObject& canvas, const GamePlayParts& page) {
    // Stretched over the canvas: CreateCoin measures a coin's place from the canvas centre, which is the HUD's.
    engine::SceneObject& object = MakeStretchedWidget(world, "HUD", canvas);
    auto& hud = object.AddComponent<GameMenuHandler>();
    const CurrencyBar currency = BuildCurrencyBar(world, object, "HudCurrency");
    // Both kinds of coin end on the coin icon next to the number they add to.
    engine::Transform& target = currency.icon;
    hud.currencyText = engine::Ref<engine::Text>(currency.amount);
    hud.currentLevel = engine::Ref<engine::Text>(page.currentLevel);
    hud.nextLevel = engine::Ref<engine::Text>(page.nextLevel);
    hud.BarFill = engine::Ref<engine::Image>(page.barFill);
    hud.CoinTemplate = engine::Ref<engine::SceneObject>(BuildCoinTemplate(world, object, "PopCoin"));
    hud.CoinFinalPos = engine::Ref<engine::Transform>(target);
    hud.coinTemplate = engine::Ref<engine::SceneObject>(BuildCoinTemplate(world, object, "GlideCoin"));
    hud.coinEndPos = engine::Ref<engine::Transform>(target);
    // Switched on by the start menu when the level starts.
    object.SetActive(false);
    return hud;
}

}  // namespace scenes
