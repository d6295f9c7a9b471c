// The end page: a shade over the scene and either the win variant with next or the loss variant with retry.
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/ui_game_end.h"
#include "scenes/screens/end_stats.h"
#include "scenes/screens/pages.h"
#include "scenes/screens/pictures.h"
#include "scenes/screens/widgets.h"

#include <glm/vec4.hpp>

namespace scenes {

namespace {

// One variant: its headline and its one button, both where the other variant has its own.
engine::SceneObject& BuildVariant(engine::World& world, engine::SceneObject& page, const char* name,
                                  const char* headline, const char* buttonName, const char* caption, glm::vec4 color,
                                  UIGameEnd& endPage, const char* operation) {
    engine::SceneObject& variant = MakeStretchedWidget(world, name, page);
    LabelStyle style;
    style.fontSize = 100;
    MakeLabel(world, "Headline", variant, {0, 300}, {1000, 160}, headline, style);
    // As low on the screen as the start button: (540, 600) in screen pixels.
    MakeButton(world, buttonName, variant, {0, 600 - 960}, {600, 180}, color, caption, 72).button.AddBinding(endPage, operation);
    return variant;
}

// Under the coins (or the reason of a loss), above the button: the distance flown and the best distance.
void BuildStats(engine::World& world, engine::SceneObject& page, FlightRecord& record) {
    auto& stats = page.AddComponent<EndStats>();
    LabelStyle style;
    style.fontSize = 64;
    stats.Record = engine::Ref<FlightRecord>(record);
    stats.Distance = engine::Ref<engine::Text>(MakeLabel(world, "EndDistance", page, {0, 0}, {900, 90}, "", style));
    style.fontSize = 52;
    style.color = palette::Coin;
    stats.Best = engine::Ref<engine::Text>(MakeLabel(world, "EndBest", page, {0, -90}, {900, 80}, "", style));
}

}  // namespace

EndPageParts BuildEndPage(engine::World& world, engine::SceneObject& canvas, FlightRecord& record) {
    engine::SceneObject& page = MakeStretchedWidget(world, "UIGameEnd", canvas);
    auto& endPage = page.AddComponent<UIGameEnd>();
    engine::SceneObject& shadeArea = MakeStretchedWidget(world, "Shade", page);
    // Past the safe area on every side, so the shade covers a screen of any shape.
    shadeArea.GetComponent<engine::RectTransform>()->SetSizeDelta({6000, 6000});
    auto& shade = shadeArea.AddComponent<engine::Image>();
    shade.color = palette::Shade;
    shade.raycastTarget = false;
    engine::SceneObject& success = BuildVariant(world, page, "SuccessUI", "LEVEL COMPLETE!", "NextButton", "NEXT",
                                                palette::Go, endPage, "OnNextButtonTap");
    engine::SceneObject& fail = BuildVariant(world, page, "FailUI", "LEVEL FAILED", "RetryButton", "RETRY",
                                             palette::Again, endPage, "OnRetryButtonTap");
    BuildStats(world, page, record);
    endPage.SuccessUI = engine::Ref<engine::SceneObject>(success);
    endPage.FailUI = engine::Ref<engine::SceneObject>(fail);

    // Under the headline: what the win earned, and why the loss happened (the launcher's feedback words it).
    engine::SceneObject& earned = MakeWidget(world, "Earned", success, {0, 130}, {520, 130});
    engine::Image& coin = MakeImage(world, "EndCoinIcon", earned, {-130, 0}, {110, 110}, palette::Coin);
    coin.raycastTarget = false;
    ShowCoin(coin);
    LabelStyle coinsStyle;
    coinsStyle.fontSize = 96;
    coinsStyle.color = palette::Coin;
    coinsStyle.alignment = engine::TextAnchor::MiddleLeft;
    engine::Text& coins = MakeLabel(world, "EndCoins", earned, {90, 0}, {320, 130}, "+0", coinsStyle);
    LabelStyle reasonStyle;
    reasonStyle.fontSize = 72;
    reasonStyle.color = {1, 0.9f, 0.45f, 1};
    engine::Text& reason = MakeLabel(world, "EndReason", fail, {0, 130}, {1000, 120}, "So close! Try again.", reasonStyle);

    // Told the result when the level ends; until then the safe choice, which does not advance the level.
    success.SetActive(false);
    return {endPage, reason, coins};
}

}  // namespace scenes
