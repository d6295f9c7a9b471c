#include "flow/ui_manager.h"

#include "engine/core/world.h"
#include "flow/game_play_manager.h"

namespace {
constexpr const char* NoGamePlay = "UIManager finds no GamePlayManager in the scene; the pages do not follow the level";
}  // namespace

void UIManager::Awake() {
    if (!Publish()) return;
    SetPageActive(UIGameStart, true, "UIManager has no UIGameStart page");
    SetPageActive(UIGamePlay, false, "UIManager has no UIGamePlay page");
    SetPageActive(UIGameEnd, false, "UIManager has no UIGameEnd page");
}

void UIManager::Start() {
    if (!missing.Check(*this, GamePlayManager::Instance, NoGamePlay)) return;
    GamePlayManager::Instance->OnGameStart.Subscribe(this, &UIManager::GameStarted);
    GamePlayManager::Instance->OnLevelEnd.Subscribe(this, &UIManager::GameEnded);
}

void UIManager::GameStarted() {
    SetPageActive(UIGameStart, false, "UIManager has no UIGameStart page");
    SetPageActive(UIGamePlay, true, "UIManager has no UIGamePlay page");
}

void UIManager::GameEnded(bool) { StartRoutine(ShowEndPage()); }

engine::Routine UIManager::ShowEndPage() {
    SetPageActive(UIGamePlay, false, "UIManager has no UIGamePlay page");
    co_await engine::WaitSeconds{gameEndDelayTime};
    SetPageActive(UIGameEnd, true, "UIManager has no UIGameEnd page");
}

void UIManager::SetPageActive(const engine::Ref<engine::SceneObject>& page, bool active, const char* what) {
    if (missing.Check(*this, page, what)) page->SetActive(active);
}
