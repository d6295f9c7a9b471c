/*
 * Watches both fallers from the game's start and reports a single result to GamePlayManager.
 * OnGameStart sets the start time, and Update does nothing before that. Update then notes each
 * landing once, waits for a late rival if needed, compares the two places and calls End.
 */
#include "scenes/kick/level_end.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "flow/game_play_manager.h"

#include <string>

namespace scenes {

void KickLevelEnd::Start() {
    if (!GamePlayManager::Instance) {
        missing.Report(*this, "no GamePlayManager in the scene; kick levels never end");
        return;
    }
    GamePlayManager::Instance->OnGameStart.Subscribe(this, &KickLevelEnd::OnGameStart);
}

void KickLevelEnd::OnGameStart() {
    // Only the first start counts, so a repeated announcement does not extend the time limit.
    if (!startTime) startTime = time().time;
}

void KickLevelEnd::Update() {
    if (!startTime || ended) return;
    if (!Player || !Rival) {
        missing.Report(*this, "the level end needs a Player and a Rival");
        return;
    }
    const float now = time().time;
    // Where each one landed: its place in the frame its landing is first seen.
    if (!rivalLandingZ && Rival->IsGameOver()) rivalLandingZ = Rival->transform().position().z;
    if (!playerLandingZ && Player->IsGameOver()) {
        playerLandingZ = Player->transform().position().z;
        playerLandingTime = now;
        if (missing.Check(*this, Record, "the level end has no Record of the flight")) {
            Record->Land(Player->transform().position());
        }
    }
    // The time limit applies only while the player has not landed; after that only the wait for
    // the rival can delay the end.
    if (!playerLandingZ) {
        if (now - *startTime >= LevelTimeLimit) End(false);
        return;
    }
    if (!rivalLandingZ && now - playerLandingTime < RivalWaitSeconds) return;
    const float rivalZ = rivalLandingZ ? *rivalLandingZ : Rival->transform().position().z;
    engine::Log::Debug("kick level: player landed at z " + std::to_string(*playerLandingZ) + ", rival at z " +
                       std::to_string(rivalZ));
    // Smaller z is further: -80 against -75 wins, and a tie loses.
    End(*playerLandingZ < rivalZ);
}

void KickLevelEnd::End(bool isWin) {
    // Set before anything else, so Update stops and the result is reported at most once.
    ended = true;
    if (!GamePlayManager::Instance) {
        missing.Report(*this, "no GamePlayManager in the scene to end the level");
        return;
    }
    if (isWin) {
        GamePlayManager::Instance->LevelCompleted();
    } else {
        GamePlayManager::Instance->LevelFailed();
    }
}

}  // namespace scenes
