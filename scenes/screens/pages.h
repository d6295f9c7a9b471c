// The pieces BuildScreens puts on its canvas, one builder per page.
#pragma once

#include "scenes/screens/screens.h"

class StartMenuHandler;

#include <glm/vec4.hpp>

namespace engine {
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace scenes {

namespace palette {
inline constexpr glm::vec4 Go{0.2f, 0.75f, 0.3f, 1};         // start and next
inline constexpr glm::vec4 Again{0.95f, 0.55f, 0.15f, 1};    // retry
inline constexpr glm::vec4 Panel{0.15f, 0.2f, 0.35f, 0.9f};  // upgrade buttons, settings
inline constexpr glm::vec4 Coin{1.0f, 0.8f, 0.1f, 1};
inline constexpr glm::vec4 Shade{0, 0, 0, 0.45f};
}  // namespace palette

// A coin icon and the number beside it, in the top right corner of the screen.
struct CurrencyBar {
    engine::Text& amount;
    engine::Transform& icon;  // where paid coins fly to
};
CurrencyBar BuildCurrencyBar(engine::World& world, engine::SceneObject& parent, const char* name);

// The gameplay page (level numbers) and the HUD beside it (currency and coins). The HUD is its own object, off
// until the level starts, and stays on while the end page shows so the win's coin arrives in view.
struct GamePlayParts {
    engine::SceneObject& page;
    engine::Text& currentLevel;
    engine::Text& nextLevel;
    engine::Image& barFill;  // the level's progress, 0..1
};
GamePlayParts BuildGamePlayPage(engine::World& world, engine::SceneObject& canvas);
GameMenuHandler& BuildHud(engine::World& world, engine::SceneObject& canvas, const GamePlayParts& page);

// The start menu's GameMenuHandler is left for the caller to point at the HUD.
struct StartPageParts {
    StartMenuHandler& menu;
    engine::Button& startButton;
};
StartPageParts BuildStartPage(engine::World& world, engine::SceneObject& canvas, const ScreenOptions& options);

// The market page over the start page, with the start page's "MarketButton" that opens it.
void BuildMarketPage(engine::World& world, engine::SceneObject& canvas, StartMenuHandler& start);

// The end page; its loss variant has the reason label "EndReason", its win variant the coins label "EndCoins".
struct EndPageParts {
    UIGameEnd& page;
    engine::Text& reason;
    engine::Text& coins;
};
class FlightRecord;
// The distance and best distance labels show what `record` holds.
EndPageParts BuildEndPage(engine::World& world, engine::SceneObject& canvas, FlightRecord& record);

}  // namespace scenes
