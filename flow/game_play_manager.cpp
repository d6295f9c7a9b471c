/*
 * Announces a level's start and end through two events, reports progression to analytics, and
 * records the result when the level is left. LevelCompleted and LevelFailed only raise the event;
 * the store changes in LoadMainMenu.
 */
#include "flow/game_play_manager.h"

#include "data/data_manager.h"
#include "data/saturating_increment.h"
#include "engine/core/world.h"
#include "engine/platform/analytics.h"

#include <string>

namespace {
// Takes the stored number, which starts one lower than the start page's label: "Level 1" there is
// reported as "Level 0" here.
std::string LevelName(int level) { return "Level " + std::to_string(level); }
}  // namespace

void GamePlayManager::Awake() {
    if (Instance) {
        world().Destroy(sceneObject());
        return;
    }
    Instance = engine::Ref<GamePlayManager>(this);
}

void GamePlayManager::GameStarted() {
    if (OnGameStart.HasSubscribers()) OnGameStart.Raise();
    engine::Analytics::NewProgressionEvent(engine::ProgressionStatus::Start, LevelName(DataManager::CurrentLevel()));
}

void GamePlayManager::LevelCompleted() {
    if (OnLevelEnd.HasSubscribers()) OnLevelEnd.Raise(true);
}

void GamePlayManager::LevelFailed() {
    if (OnLevelEnd.HasSubscribers()) OnLevelEnd.Raise(false);
}

void GamePlayManager::LoadMainMenu(bool isWin) {
    const int level = DataManager::CurrentLevel();
    if (isWin) {
        engine::Analytics::NewProgressionEvent(engine::ProgressionStatus::Complete, LevelName(level));
        // The event above uses the level just played: a win at 4 reports "Level 4", then stores
        // the next.
        DataManager::SetCurrentLevel(SaturatingIncrement(level));
    } else {
        engine::Analytics::NewProgressionEvent(engine::ProgressionStatus::Fail, LevelName(level));
    }
    DataManager::SetPlayerPlayCount(SaturatingIncrement(DataManager::PlayerPlayCount()));
    // Reloaded last, because the start page reads the stored level once, in its Start.
    world().LoadScene("GameScene");
}
