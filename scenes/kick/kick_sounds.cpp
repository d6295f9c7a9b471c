#include "scenes/kick/kick_sounds.h"

#include "scenes/shared/play_sound.h"

#include <algorithm>

using sounds::Sound;

namespace scenes {

void KickSounds::LateUpdate() {
    if (!missing.Check(*this, Player, "KickSounds has no Player; the kick is silent")) return;
    const bool falling = Player->IsFalling();
    const bool over = Player->IsGameOver();
    const int bounces = Player->BounceCounter();
    if (falling && !wasFalling) {
        PlaySound(Sound::Kick, 0.9f);
        PlaySound(Sound::Whoosh, 0.5f, 1.2f);
    }
    if (bounces != lastBounces && falling && !over) {
        // Each bounce a little higher, as if the player were getting the hang of it.
        PlaySound(Sound::Bounce, 0.7f, 1 + 0.05f * static_cast<float>(std::min(std::abs(bounces), 8)));
    }
    if (over && !wasOver) PlaySound(Sound::Thud, 0.9f);
    wasFalling = falling;
    wasOver = over;
    lastBounces = bounces;
}

}  // namespace scenes
