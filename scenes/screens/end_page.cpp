// The end page: a shade over the scene and either the win variant with next or the loss variant with retry.
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "flow/ui_game_end.h"
#include "scenes/screens/end_stats.h"
#include "scenes/screens/pages.h"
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

// Under the headline, above the button: the level's coins, the distance flown and the best distance.
void BuildStats(engine::World& world, engine::SceneObject& page, FlightRecord& record) {
    auto& stats = page.AddComponent<EndStats>();
    LabelStyle style;
    style.fontSize = 64;
    stats.Record = engine::Ref<FlightRecord>(record);
    stats.Coins = engine::Ref<engine::Text>(MakeLabel(world, "EndCoins", page, {0, 120}, {900, 90}, "", style));
    stats.Distance = engine::Ref<engine::Text>(MakeLabel(world, "EndDistance", page, {0, 20}, {900, 90}, "", style));
    style.fontSize = 52;
    style.color = palette::Coin;
    stats.Best = engine::Ref<engine::Text>(MakeLabel(world, "EndBest", page, {0, -80}, {900, 80}, "", style));
}

}  // namespace

UIGameEnd& BuildEndPage(engine::World& world, engine::SceneObject& canvas, FlightRecord& record) {
    engine::SceneObject& page = MakeStretchedWidget(world, "UIGameEnd", canvas);
    auto& endPage = page.AddComponent<UIGameEnd>();
    auto& shade = MakeStretchedWidget(world, "Shade", page).AddComponent<engine::Image>();
    shade.color = palette::Shade;
    shade.raycastTarget = false;
    engine::SceneObject& success = BuildVariant(world, page, "SuccessUI", "LEVEL COMPLETE!", "NextButton", "NEXT",
                                                palette::Go, endPage, "OnNextButtonTap");
    engine::SceneObject& fail = BuildVariant(world, page, "FailUI", "LEVEL FAILED", "RetryButton", "RETRY",
                                             palette::Again, endPage, "OnRetryButtonTap");
    BuildStats(world, page, record);
    endPage.SuccessUI = engine::Ref<engine::SceneObject>(success);
    endPage.FailUI = engine::Ref<engine::SceneObject>(fail);
    // Told the result when the level ends; until then the safe choice, which does not advance the level.
    success.SetActive(false);
    return endPage;
}

}  // namespace scenes
