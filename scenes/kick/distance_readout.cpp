#include "scenes/kick/distance_readout.h"

#include "engine/core/world.h"

#include <algorithm>
#include <string>

namespace scenes {

void KickDistanceReadout::Start() {
    // Until the rival is on its way the flag would only stand in front of the camera at the start.
    if (RivalFlag) RivalFlag->sceneObject().SetActive(false);
}

void KickDistanceReadout::LateUpdate() {
    // A missing piece only leaves the readout still: the race itself does not depend on it.
    if (!Player || !Rival || !Label) return;
    const float rivalNow = From.z - Rival->position().z;
    if (rivalNow > rivalBest) {
        rivalBest = rivalNow;
        if (RivalFlag) {
            RivalFlag->SetPosition({Rival->position().x, 0, From.z - rivalBest});
            if (rivalBest >= FlagFrom && !RivalFlag->sceneObject().activeSelf()) RivalFlag->sceneObject().SetActive(true);
        }
    }
    const float flown = std::max(0.0f, From.z - Player->position().z);
    if (Bar) Bar->SetFillAmount(flown / std::max(rivalBest, 1.0f));
    const int player = static_cast<int>(flown);
    const int rival = static_cast<int>(rivalBest);
    // The text is rebuilt only when a whole metre changes.
    if (player == shownPlayer && rival == shownRival) return;
    shownPlayer = player;
    shownRival = rival;
    Label->text = std::to_string(player) + " m    RIVAL " + std::to_string(rival) + " m";
}

}  // namespace scenes
