// The life of one level: start, end (completed or failed), and leaving it with the result recorded.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

class GamePlayManager : public engine::Component {
public:
    // Set at creation, never cleared; a destroyed controller reads as absent.
    static inline engine::Ref<GamePlayManager> Instance;

    engine::Event<> OnGameStart;
    engine::Event<bool> OnLevelEnd;  // true = completed

    // Start buttons are bound to the start by name.
    GamePlayManager() { RegisterOperation("GameStarted", &GamePlayManager::GameStarted); }

    void GameStarted();
    void LevelCompleted();
    void LevelFailed();
    // Reports the result, advances the level on a win, counts the play and reloads "GameScene".
    void LoadMainMenu(bool isWin);

protected:
    void Awake() override;
};
