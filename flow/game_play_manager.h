// The life of one level: start, end (completed or failed), and leaving it with the result recorded.
#pragma once

#include "engine/core/event.h"
#include "toolkit/scene_singleton.h"

class GamePlayManager : public SceneSingleton<GamePlayManager, DuplicateRemoval::SceneObject> {
public:
    engine::Event<> OnGameStart;
    engine::Event<bool> OnLevelEnd;  // true = completed

    // Start buttons are bound to the start by name.
    GamePlayManager() { RegisterOperation("GameStarted", &GamePlayManager::GameStarted); }

    void GameStarted();
    void LevelCompleted();
    void LevelFailed();
    // Reports the result, advances the level on a win, counts the play and reloads "GameScene".
    void LoadMainMenu(bool isWin);
};
