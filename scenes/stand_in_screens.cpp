/*
 * Lets a level be started with one button and left on a timer. BuildStandInScreens makes the
 * canvas, page and button while the scene is built and binds the button to GamePlayManager; Start
 * later subscribes to the manager's events. The game's start then hides the page, and the level's
 * end runs a routine that loads the main menu with the result.
 */
#include "scenes/stand_in_screens.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "flow/game_play_manager.h"

namespace scenes {

void StandInScreens::Start() {
    if (!GamePlayManager::Instance) {
        engine::Log::Error(name() + ": no GamePlayManager in the scene; the stand-in screens stay idle");
        return;
    }
    GamePlayManager::Instance->OnGameStart.Subscribe(this, &StandInScreens::OnGameStart);
    GamePlayManager::Instance->OnLevelEnd.Subscribe(this, &StandInScreens::OnLevelEnd);
}

void StandInScreens::OnGameStart() {
    if (StartPage) StartPage->SetActive(false);
}

void StandInScreens::OnLevelEnd(bool isWin) { StartRoutine(LeaveLevel(isWin)); }

engine::Routine StandInScreens::LeaveLevel(bool isWin) {
    // isWin is a by-value parameter, so the coroutine keeps its own copy across the wait.
    co_await engine::WaitSeconds{2};
    if (GamePlayManager::Instance) GamePlayManager::Instance->LoadMainMenu(isWin);
}

// Call it once GamePlayManager is in the world: the binding is attempted only here, and without a
// manager the button is still built and returned.
engine::Button& BuildStandInScreens(engine::World& world) {
    engine::SceneObject& canvas = world.CreateObject("StandInCanvas");
    canvas.AddComponent<engine::Canvas>().sortingOrder = 10;
    canvas.AddComponent<engine::RectTransform>();

    // A wide green button low on the screen, under the thumb: (540, 300) in screen pixels.
    engine::SceneObject& page = world.CreateObject("StartPage", &canvas.transform());
    page.AddComponent<engine::RectTransform>();
    engine::SceneObject& startObject = world.CreateObject("StartButton", &page.transform());
    auto& rect = startObject.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({600, 180});
    // The offset runs from the centre of a 1920 high screen: 300 - 960 = -660 puts the button's
    // centre 300 above the bottom edge, and its 180 height spans 210 to 390.
    rect.SetAnchoredPosition({0, 300 - 960});
    startObject.AddComponent<engine::Image>().color = {0.2f, 0.75f, 0.3f, 1};
    engine::Button& button = startObject.AddComponent<engine::Button>();
    // Scenes are built in one batch, before any Awake publishes Instance: find the spine's controller instead.
    if (GamePlayManager* const gamePlay = world.FindObjectOfType<GamePlayManager>()) {
        button.AddBinding(*gamePlay, "GameStarted");
    } else {
        engine::Log::Error("StartButton: no GamePlayManager in the scene; the button starts nothing");
    }
    engine::SceneObject& label = world.CreateObject("StartLabel", &startObject.transform());
    label.AddComponent<engine::RectTransform>().SetSizeDelta({600, 180});
    auto& text = label.AddComponent<engine::Text>();
    text.text = "TAP TO START";
    text.fontSize = 64;
    text.alignment = engine::TextAnchor::MiddleCenter;

    // It sits on the canvas rather than the page, so hiding the page leaves this component active
    // to handle the level's end.
    auto& screens = canvas.AddComponent<StandInScreens>();
    screens.StartPage = engine::Ref<engine::SceneObject>(&page);
    return button;
}

}  // namespace scenes
