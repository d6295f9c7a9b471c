/*
 * Subscribes to the manager's OnLevelEnd at Start and passes each result to the Page's Initialize;
 * a missing manager or Page is reported instead.
 */
#include "scenes/screens/end_page_result.h"

#include "flow/game_play_manager.h"

namespace scenes {

void EndPageResult::Start() {
    if (!missing.Check(*this, GamePlayManager::Instance, "EndPageResult has no GamePlayManager in the scene")) return;
    GamePlayManager::Instance->OnLevelEnd.Subscribe(this, &EndPageResult::LevelEnded);
}

void EndPageResult::LevelEnded(bool isWin) {
    if (missing.Check(*this, Page, "EndPageResult has no Page")) Page->Initialize(isWin);
}

}  // namespace scenes
