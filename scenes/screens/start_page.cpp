// The start page: the level number, the currency, settings and vibration, the upgrades on sale and the start.
#include "data/upgrade_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/start_menu_handler.h"
#include "flow/ui_game_start.h"
#include "flow/upgrade_button.h"
#include "scenes/screens/pages.h"
#include "scenes/shared/upgrade_effects.h"
#include "scenes/screens/pictures.h"
#include "scenes/screens/widgets.h"
#include "scenes/screens/setting_toggle.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace scenes {

namespace {

constexpr glm::vec2 UpgradeSize{300, 300};
constexpr float UpgradeRowY = -340;  // screen y 620: the taglines under the cards clear the start button
constexpr float UpgradeSpacing = 340;

struct Offer {
    UpgradeTypes type;
    std::string title;
    std::string tagline;  // what one more level gives, under the card
};

std::shared_ptr<UpgradeBase> FindAsset(const UpgradeManager& manager, UpgradeTypes type) {
    for (const std::shared_ptr<UpgradeBase>& asset : manager.Upgrades) {
        if (asset && asset->UpgradeType == type) return asset;
    }
    return nullptr;
}

// "UpgradeButton_<type>": title, value, level and price, with the arrow badge that shows while it is affordable.
void BuildUpgradeButton(engine::World& world, engine::SceneObject& row, const Offer& offer,
                        std::shared_ptr<UpgradeBase> asset, float x) {
    engine::Image& image = MakeImage(world, "UpgradeButton_" + UpgradeTypeName(offer.type), row, {x, 0}, UpgradeSize,
                                     palette::Panel);
    image.sprite = UiPictures::Of(row).Button(UpgradeSize);
    engine::SceneObject& object = image.sceneObject();
    auto& button = object.AddComponent<engine::Button>();
    GuardTouches(object);
    auto& upgrade = object.AddComponent<UpgradeButton>();
    button.AddBinding(upgrade, "OnButtonTap");

    LabelStyle title;
    title.fontSize = 40;
    MakeLabel(world, "Title", object, {0, 105}, {280, 60}, offer.title, title);
    LabelStyle tagline;
    tagline.fontSize = 34;
    tagline.color = palette::Coin;
    MakeLabel(world, "Tagline", object, {0, -178}, {320, 50}, offer.tagline, tagline);
    LabelStyle value;
    value.fontSize = 72;
    engine::Text& valueText = MakeLabel(world, "ValueText", object, {0, 25}, {280, 90}, "", value);
    LabelStyle level;
    level.fontSize = 36;
    level.color = {0.75f, 0.8f, 0.9f, 1};
    engine::Text& levelText = MakeLabel(world, "LevelText", object, {0, -45}, {280, 50}, "", level);
    engine::Text& priceText = MakePriceTag(world, object, {-70, -105}, {40, -105}, {170, 60}, "CurrencyText").text;
    engine::Image& arrow = MakeImage(world, "Arrow", object, {125, 125}, {64, 64}, palette::Go);
    arrow.sprite = UiPictures::Of(object).Button({64, 64});
    arrow.raycastTarget = false;
    LabelStyle plus;
    plus.fontSize = 52;
    MakeLabel(world, "ArrowLabel", arrow.sceneObject(), {0, 0}, {64, 64}, "+", plus);

    upgrade.ValueText = engine::Ref<engine::Text>(valueText);
    upgrade.LevelText = engine::Ref<engine::Text>(levelText);
    upgrade.CurrencyText = engine::Ref<engine::Text>(priceText);
    upgrade.Button = engine::Ref<engine::Button>(button);
    upgrade.Arrow = engine::Ref<engine::SceneObject>(arrow.sceneObject());
    upgrade.UpgradeBase = std::move(asset);
}

void BuildUpgradeRow(engine::World& world, engine::SceneObject& page, const ScreenOptions& options) {
    // Scenes are built in one batch, before any Awake publishes Instance: find the scene's registry instead.
    const UpgradeManager* const manager = world.FindObjectOfType<UpgradeManager>();
    if (!manager) {
        engine::Log::Error("UIGameStart: no UpgradeManager in the scene; the upgrade buttons are left out");
        return;
    }
    engine::SceneObject& row = MakeWidget(world, "Upgrades", page, {0, UpgradeRowY}, {UpgradeSpacing * 3, 300});
    std::vector<Offer> offers;
    const auto offer = [&](UpgradeTypes type, std::string title) {
        offers.push_back({type, std::move(title), UpgradeTagline(manager, type, options.kickGame)});
    };
    // The kick game has no ramp to throw from: the roller is not on sale there.
    if (!options.kickGame && options.sellsRoller) offer(UpgradeTypes::Roller, "ROLLER");
    offer(UpgradeTypes::WagonCount, options.wagonCountTitle);
    offer(UpgradeTypes::Speed, options.kickGame ? "KICK" : "SPEED");
    const float middle = static_cast<float>(offers.size() - 1) / 2;
    for (std::size_t i = 0; i < offers.size(); ++i) {
        std::shared_ptr<UpgradeBase> asset = FindAsset(*manager, offers[i].type);
        if (!asset) {
            engine::Log::Error("UIGameStart: the UpgradeManager has no " + UpgradeTypeName(offers[i].type) +
                               " upgrade; its button is left out");
            continue;
        }
        BuildUpgradeButton(world, row, offers[i], std::move(asset), UpgradeSpacing * (static_cast<float>(i) - middle));
    }
}

void AddSettingToggle(const ButtonParts& parts, SettingToggle::Setting setting) {
    auto& toggle = parts.button.sceneObject().AddComponent<SettingToggle>();
    toggle.setting = setting;
    toggle.Label = engine::Ref<engine::Text>(parts.caption);
    toggle.Background = engine::Ref<engine::Image>(parts.image);
    parts.button.AddBinding(toggle, "Toggle");
}

void BuildSoundToggle(engine::World& world, engine::SceneObject& vibration, std::string name,
                      SettingToggle::Setting setting, float offset) {
    AddSettingToggle(MakeButton(world, std::move(name), vibration, {offset, 0}, {240, 100}, palette::Go, "", 30),
                     setting);
}

// The settings button shows and hides the vibration button below it, which switches the setting.
void BuildSettings(engine::World& world, engine::SceneObject& page, StartMenuHandler& menu) {
    engine::Button& settings =
        MakeButton(world, "SettingsButton", page, {-390, 870}, {240, 100}, palette::Panel, "SETTINGS", 36).button;
    settings.AddBinding(menu, "OnSettingsTap");
    menu.Settings = engine::Ref<engine::SceneObject>(settings.sceneObject());

    const ButtonParts vibration =
        MakeButton(world, "VibrationButton", page, {-390, 750}, {240, 100}, palette::Go, "", 30);
    engine::SceneObject& object = vibration.button.sceneObject();
    AddSettingToggle(vibration, SettingToggle::Setting::Vibration);
    menu.vibrationButton = engine::Ref<engine::Image>(vibration.image);
    // The sound and music switches sit beside it, on it, so the settings button shows and hides them together.
    BuildSoundToggle(world, object, "SoundButton", SettingToggle::Setting::Sound, 260);
    BuildSoundToggle(world, object, "MusicButton", SettingToggle::Setting::Music, 520);
    // Hidden until the settings are opened.
    object.SetActive(false);
}

}  // namespace

StartPageParts BuildStartPage(engine::World& world, engine::SceneObject& canvas, const ScreenOptions& options) {
    engine::SceneObject& page = MakeStretchedWidget(world, "UIGameStart", canvas);
    auto& startPage = page.AddComponent<UIGameStart>();
    auto& menu = page.AddComponent<StartMenuHandler>();

    LabelStyle level;
    level.fontSize = 110;
    startPage.levelNoText =
        engine::Ref<engine::Text>(MakeLabel(world, "LevelNoText", page, {0, 560}, {900, 160}, "", level));
    menu.currencyText = engine::Ref<engine::Text>(BuildCurrencyBar(world, page, "StartCurrency").amount);
    BuildSettings(world, page, menu);
    if (options.upgradeButtons) BuildUpgradeRow(world, page, options);

    // Wide and low on the screen, under the thumb: (540, 300) in screen pixels. One binding starts the level:
    // the start menu's, which also switches the HUD on (the page switcher hides this page).
    engine::Button& start =
        MakeButton(world, "StartButton", page, {0, 300 - 960}, {600, 180}, palette::Go, "TAP TO START", 64).button;
    start.AddBinding(menu, "OnStartButtonTap");
    menu.StartButton = engine::Ref<engine::SceneObject>(start.sceneObject());
    menu.start = engine::Ref<engine::Button>(start);
    return {menu, start};
}

}  // namespace scenes
