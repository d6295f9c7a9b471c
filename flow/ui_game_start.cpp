#include "flow/ui_game_start.h"

#include "data/data_manager.h"
#include "flow/game_play_manager.h"

#include <string>

void UIGameStart::Start() {
    if (!missing.Check(*this, levelNoText, "UIGameStart has no levelNoText label")) return;
    // Widened so the last possible level still shows its successor instead of overflowing.
    const long long shown = static_cast<long long>(DataManager::CurrentLevel()) + 1;
    levelNoText->text = "Level " + std::to_string(shown);
}

void UIGameStart::OnStartButtonTap() {
    if (missing.Check(*this, GamePlayManager::Instance, "UIGameStart finds no GamePlayManager in the scene")) {
        GamePlayManager::Instance->GameStarted();
    }
}
