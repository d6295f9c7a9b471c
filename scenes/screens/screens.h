// The level's screens for every game's "GameScene": the start page with the upgrades, the gameplay page and
// HUD, the end page, and the page switcher, on one canvas the shape of the screen, laid out for a portrait
// phone inside a safe area that any window shape shows whole.
#pragma once

#include <string>

class GameMenuHandler;

namespace scenes {
class FlightRecord;
}
class LaunchPull;
class UIGameEnd;

namespace engine {
class Button;
class Component;
class SceneObject;
class Text;
class Transform;
class World;
}  // namespace engine

namespace scenes {

struct ScreenOptions {
    // False leaves the upgrade buttons off the start page.
    bool upgradeButtons = true;
    // What the wagon-count upgrade buys in this game, on its button.
    std::string wagonCountTitle = "WAGONS";
    // The kick game: no roller on sale, and the speed upgrade is the player's kick.
    bool kickGame = false;
    // False leaves the roller off the start page (a game without a ramp to throw from).
    bool sellsRoller = true;
};

struct Screens {
    // Starts the level (once per press); a game may bind more to it, after the start.
    engine::Button& startButton;
    // Pays the player: CreateCoin over a knocked prop, CoinFlow for a win.
    GameMenuHandler& hud;
    UIGameEnd& endPage;
    // The safe area every page is laid out in (1080 x 1920 units, scaled to fit).
    engine::SceneObject& layout;
    // The loss variant's reason label, "EndReason".
    engine::Text& endReason;
    // The game tells it where its flight starts and where it lands; the end page shows what it holds.
    FlightRecord& flight;
};

// Needs the spine's GamePlayManager and, for the upgrade buttons, the scene's UpgradeManager, built before.
Screens BuildScreens(engine::World& world, const ScreenOptions& options = {});

// The launcher's feedback on the screens: the drag hint ("DragHint") while it waits for a drag, the power
// meter and the aim mark while the finger pulls, and the reason a launch lost on the end page. `launcher`
// is a component that is a LaunchPull (a launcher); the hand presses on `anchor`'s screen point.
void BuildLaunchFeedback(engine::World& world, const Screens& screens, engine::Component& launcher,
                         engine::Transform& anchor);

// Every child of `props` (the crashable props of a scene) pays a pop-and-fly coin on the HUD the first time
// the player knocks it; the level's end says how many of each kind were knocked.
void PayCoinsForKnocks(engine::SceneObject& props, GameMenuHandler& hud);

}  // namespace scenes
