/*
 * Waits for the level's end and, on a loss with the launcher still in Released, reads the pull it
 * holds to pick the reason shown.
 */
#include "scenes/screens/launch_verdict.h"

#include "flow/game_play_manager.h"
#include "ride/launch_pull.h"

#include <cmath>

namespace scenes {

void LaunchVerdict::Start() {
    if (!missing.Check(*this, GamePlayManager::Instance, "LaunchVerdict has no GamePlayManager in the scene")) return;
    GamePlayManager::Instance->OnLevelEnd.Subscribe(this, &LaunchVerdict::LevelEnded);
}

void LaunchVerdict::LevelEnded(bool isWin) {
    if (isWin || !missing.Check(*this, Reason, "LaunchVerdict has no Reason label")) return;
    const auto* const pull = dynamic_cast<const LaunchPull*>(Launcher.get());
    if (!missing.Check(*this, pull, "LaunchVerdict has no Launcher that pulls")) return;
    if (pull->launchPhase() != LaunchPull::Phase::Released) return;
    // The wagon's own order: the sideways test comes first.
    if (std::fabs(pull->SignedSidewaysFraction()) > LaunchPull::SidewaysAllowed) {
        // A pull both too sideways and too weak gets this message.
        Reason->text = "Pull straight down!";
    } else if (pull->PullFraction() < LaunchPull::LaunchPullNeeded) {
        // A pull of exactly the needed share isn't weak, in line with the meter, which says "GO!"
        // from there on.
        Reason->text = "Pull harder!";
    }
}

}  // namespace scenes
