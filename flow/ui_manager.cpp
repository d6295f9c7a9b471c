/*
 * Moves through three pages in step with GamePlayManager's events: start page, gameplay page, end
 * page. Awake sets the first state and Start subscribes, after which the events alone drive the
 * switching.
 */
#include "flow/ui_manager.h"

#include "engine/core/world.h"
#include "flow/game_play_manager.h"

namespace {
constexpr const char* NoGamePlay = "UIManager finds no GamePlayManager in the scene; the pages do not follow the level";
}  // namespace

void UIManager::Awake() {
    // A duplicate stops here, before it can touch the pages.
    if (!Publish()) return;
    engine::RequireConfigured(*this, "UIManager",
                              {{UIGameStart, "UIGameStart page"}, {UIGamePlay, "UIGamePlay page"}, {UIGameEnd, "UIGameEnd page"}});
    SetPageActive(UIGameStart, true);
    SetPageActive(UIGamePlay, false);
    SetPageActive(UIGameEnd, false);
}

void UIManager::Start() {
    if (!missing.Check(*this, GamePlayManager::Instance, NoGamePlay)) return;
    GamePlayManager::Instance->OnGameStart.Subscribe(this, &UIManager::GameStarted);
    GamePlayManager::Instance->OnLevelEnd.Subscribe(this, &UIManager::GameEnded);
}

void UIManager::GameStarted() {
    SetPageActive(UIGameStart, false);
    SetPageActive(UIGamePlay, true);
}

// Runs as a routine, so raising OnLevelEnd does not wait out the delay.
void UIManager::GameEnded(bool) { StartRoutine(ShowEndPage()); }

engine::Routine UIManager::ShowEndPage() {
    SetPageActive(UIGamePlay, false);
    // For these two seconds none of the three pages is shown.
    co_await engine::WaitSeconds{gameEndDelayTime};
    SetPageActive(UIGameEnd, true);
}

void UIManager::SetPageActive(const engine::Ref<engine::SceneObject>& page, bool active) {
    // An unset page is skipped, so the others still switch.
    if (page) page->SetActive(active);
}
