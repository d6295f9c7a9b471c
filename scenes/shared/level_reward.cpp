/*
 * Subscribes to the level's end when the scene starts and, on a win, asks the Hud for its coin
 * flow.
 */
#include "scenes/shared/level_reward.h"

#include "flow/game_play_manager.h"

void LevelReward::Start() {
    if (!missing.Check(*this, GamePlayManager::Instance, "LevelReward has no GamePlayManager in the scene")) return;
    GamePlayManager::Instance->OnLevelEnd.Subscribe(this, &LevelReward::OnLevelEnd);
}

void LevelReward::OnLevelEnd(bool completed) {
    if (!completed) return;
    if (!missing.Check(*this, Hud, "LevelReward has no Hud; the win pays no coin")) return;
    Hud->CoinFlow();
}
