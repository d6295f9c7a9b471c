#include "scenes/screens/screens.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "flow/game_menu_handler.h"
#include "flow/game_play_manager.h"
#include "flow/start_menu_handler.h"
#include "flow/ui_game_end.h"
#include "flow/ui_manager.h"
#include "scenes/shared/coin_on_knock.h"
#include "scenes/shared/flight_record.h"
#include "scenes/shared/knock_tally.h"
#include "scenes/shared/game_sounds.h"
#include "scenes/screens/end_page_result.h"
#include "scenes/screens/earned_coins.h"
#include "scenes/screens/pages.h"
#include "scenes/screens/safe_area.h"
#include "scenes/screens/widgets.h"

namespace scenes {

Screens BuildScreens(engine::World& world, const ScreenOptions& options) {
    if (!world.FindObjectOfType<GamePlayManager>()) {
        engine::Log::Error("Screens: no GamePlayManager in the scene; the pages start and end nothing");
    }
    engine::SceneObject& root = world.CreateObject("Screens");
    auto& screen = root.AddComponent<engine::Canvas>();
    screen.sortingOrder = 10;
    // The canvas takes the screen's shape at the layout's height; the safe area fits the layout into it.
    screen.matchWidthOrHeight = 1;
    root.AddComponent<engine::RectTransform>();
    engine::SceneObject& canvas = MakeWidget(world, "SafeArea", root, {0, 0}, {1080, 1920});
    canvas.AddComponent<SafeArea>();

    // Later siblings draw on top: the HUD last, so its coins fly over every page.
    const GamePlayParts gamePlay = BuildGamePlayPage(world, canvas);
    const StartPageParts start = BuildStartPage(world, canvas, options);
    BuildMarketPage(world, canvas, start.menu);
    FlightRecord& flight = world.CreateObject("FlightRecord").AddComponent<FlightRecord>();
    const EndPageParts end = BuildEndPage(world, canvas, flight);
    UIGameEnd& endPage = end.page;
    GameMenuHandler& hud = BuildHud(world, canvas, gamePlay);
    flight.Hud = engine::Ref<GameMenuHandler>(hud);
    start.menu.GameMenuHandler = engine::Ref<GameMenuHandler>(hud);

    // Its own object: a second switcher in the scene removes its whole object.
    auto& pages = world.CreateObject("UIManager").AddComponent<UIManager>();
    pages.UIGameStart = engine::Ref<engine::SceneObject>(start.menu.sceneObject());
    pages.UIGamePlay = engine::Ref<engine::SceneObject>(gamePlay.page);
    pages.UIGameEnd = engine::Ref<engine::SceneObject>(endPage.sceneObject());
    root.AddComponent<EndPageResult>().Page = engine::Ref<UIGameEnd>(endPage);
    root.AddComponent<EarnedCoins>().Label = engine::Ref<engine::Text>(end.coins);
    root.AddComponent<GameSounds>();
    return {start.startButton, hud, endPage, canvas, end.reason, flight};
}

void PayCoinsForKnocks(engine::SceneObject& props, GameMenuHandler& hud) {
    auto& tally = props.AddComponent<KnockTally>();
    const engine::Transform& root = props.transform();
    for (int i = 0; i < root.childCount(); ++i) {
        engine::SceneObject& prop = root.GetChild(i).sceneObject();
        auto& coin = prop.AddComponent<CoinOnKnock>();
        coin.Hud = engine::Ref<GameMenuHandler>(hud);
        coin.Tally = engine::Ref<KnockTally>(tally);
        tally.AddProp(prop.name());
    }
}

}  // namespace scenes
