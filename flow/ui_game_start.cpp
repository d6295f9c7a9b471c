/*
 * Writes the level label once and passes the start tap on to GamePlayManager, whose subscribers
 * then change the pages.
 */
#include "flow/ui_game_start.h"

#include "data/data_manager.h"
#include "flow/game_play_manager.h"

#include <string>

void UIGameStart::Awake() { engine::RequireConfigured(*this, "UIGameStart", {{levelNoText, "levelNoText label"}}); }

void UIGameStart::Start() {
    if (!levelNoText) return;
    // Widened so the last possible level still shows its successor instead of overflowing.
    const long long shown = static_cast<long long>(DataManager::CurrentLevel()) + 1;
    // Stored level 0 shows as "Level 1", and 2147483647 as "Level 2147483648".
    levelNoText->text = "Level " + std::to_string(shown);
}

void UIGameStart::OnStartButtonTap() {
    if (missing.Check(*this, GamePlayManager::Instance, "UIGameStart finds no GamePlayManager in the scene")) {
        GamePlayManager::Instance->GameStarted();
    }
}
