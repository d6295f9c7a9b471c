/*
 * Turns the launch pull, the wagon's motion and the player's taps into sound. LateUpdate polls the
 * launcher and the wagon each frame: Launch handles the stretch until the release, Ride the three
 * loops of the track. Taps arrive as touch events instead and play single sounds.
 */
#include "scenes/coaster/coaster_sounds.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "ride/wagon.h"
#include "scenes/coaster/haptics.h"
#include "scenes/coaster/launcher.h"
#include "scenes/shared/play_sound.h"
#include "toolkit/touch_manager.h"

#include <algorithm>

using sounds::Sound;

namespace {
constexpr const char* NoWagon = "CoasterSounds has no Wagon; the ride is silent";
constexpr const char* NoLauncher = "CoasterSounds has no Launcher; the launch is silent";
}  // namespace

namespace scenes {

void CoasterSounds::Start() {
    missing.Check(*this, Wagon, NoWagon);
    missing.Check(*this, Launcher, NoLauncher);
    if (missing.Check(*this, VelkTools::TouchManager::Instance, "CoasterSounds has no TouchManager in the scene")) {
        VelkTools::TouchManager::Instance->onTouchBegan.Subscribe(this, &CoasterSounds::OnTouchBegan);
    }
}

void CoasterSounds::LateUpdate() {
    if (missing.Check(*this, Launcher, NoLauncher)) Launch();
    if (missing.Check(*this, Wagon, NoWagon)) Ride();
}

void CoasterSounds::Launch() {
    if (released) return;
    if (Launcher->hasReleased()) {
        // Set on the first frame that sees the release, so the release sounds play once. They use
        // lastPull, the strength from the last frame before it.
        released = true;
        stretch.Stop();
        PlaySound(Sound::SlingRelease, 0.3f + 0.6f * lastPull, 1.1f - 0.2f * lastPull);
        if (lastPull > 0.3f) PlaySound(Sound::Whoosh, 0.7f * lastPull);
        return;
    }
    const float pull = Launcher->PullFraction();
    // Nothing starts before the first pull. Once the loop plays, a pull eased back to 0 still gets
    // through, so the loop and lastPull follow it down.
    if (pull <= 0 && !stretch.playing()) return;
    StartLoop(stretch, Sound::SlingStretch, 0, 1);
    stretch.Set(0.5f * std::min(1.0f, 3 * pull), 0.8f + 0.7f * pull);
    lastPull = pull;
}

void CoasterSounds::Ride() {
    if (!Wagon->isWagonOnRoad) {
        wheels.Stop();
        chain.Stop();
        rush.Stop();
        return;
    }
    // The floor of 0.01 avoids a division by zero when both speeds are equal.
    const float range = std::max(Wagon->MaxSpeed - Wagon->StartSpeed, 0.01f);
    const float fast = std::clamp((Wagon->speed() - Wagon->StartSpeed) / range, 0.0f, 1.0f);
    const float slope = Wagon->transform().forward().y;
    StartLoop(wheels, Sound::Wheels, 0, 1);
    StartLoop(chain, Sound::Chain, 0, 1);
    StartLoop(rush, Sound::Rush, 0, 1);
    wheels.Set(0.45f + 0.15f * fast, 0.8f + 0.8f * fast);
    // Off a climb the chain is set to 0 and not stopped, so its loop goes on.
    chain.Set(slope > climbSlope ? 0.4f : 0.0f, 0.8f + 0.4f * fast);
    const float dive = slope < diveSlope ? 1.0f : 0.3f;
    // At full speed this gives 0.5 in a dive and 0.15 elsewhere.
    rush.Set(0.5f * dive * (0.2f + 0.8f * fast), 0.9f + 0.3f * fast);
}

void CoasterSounds::OnTouchBegan(VelkTools::TouchInput) {
    if (!missing.Check(*this, Wagon, NoWagon) || !CoasterHaptics::TapsCount(*Wagon)) return;
    const int taps = Wagon->tapCount();
    PlaySound(Sound::Boost, 0.5f, 1 + 0.03f * static_cast<float>(std::min(taps, 12)));
    const float now = time().time;
    // Each counted tap plays the boost, but cheers keep cheerInterval apart; their strength stops
    // growing at ten taps (0.15 + 0.7 = 0.85).
    if (now >= nextCheer) {
        nextCheer = now + cheerInterval;
        PlaySound(Sound::Cheer, std::min(0.15f + 0.07f * static_cast<float>(taps), 0.85f));
    }
}

}  // namespace scenes
