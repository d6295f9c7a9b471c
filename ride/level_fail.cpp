/*
 * The wagon, missing and the text behind noGamePlay are used after the wait, so they must outlive
 * it.
 */
#include "ride/level_fail.h"

#include "flow/game_play_manager.h"

engine::Routine FailLevelAfter(float seconds, const engine::Component& wagon, engine::MissingReference& missing,
                               std::string_view noGamePlay) {
    co_await engine::WaitSeconds{seconds};
    if (missing.Check(wagon, GamePlayManager::Instance, noGamePlay)) GamePlayManager::Instance->LevelFailed();
}
