/*
 * Plays the ride's sounds from the wagon's state. LateUpdate polls the wagon for the rolling loop
 * and the moment the road ends, touches trigger the boost and cheer, and a collision gives the
 * landing thud. The throw and the landing each sound once, held by a flag.
 */
#include "scenes/sling/ride_sounds.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "scenes/shared/play_sound.h"
#include "toolkit/touch_manager.h"

#include <algorithm>

using sounds::Sound;

namespace {
constexpr const char* NoWagon = "RideSounds has no Wagon; the ride is silent";
}  // namespace

namespace scenes {

void RideSounds::Start() {
    missing.Check(*this, Wagon, NoWagon);
    if (missing.Check(*this, VelkTools::TouchManager::Instance, "RideSounds has no TouchManager in the scene")) {
        VelkTools::TouchManager::Instance->onTouchBegan.Subscribe(this, &RideSounds::OnTouchBegan);
    }
}

void RideSounds::LateUpdate() {
    if (!missing.Check(*this, Wagon, NoWagon)) return;
    if (Wagon->isRiding()) {
        // Cruising speed rolls at the loop's own pitch less a little; full speed half as high again.
        const float range = std::max(Wagon->MaxSpeed - Wagon->StartSpeed, 0.01f);
        // The floor of 0.01 on the range prevents a division by zero when both speeds are equal.
        const float boost = std::clamp((Wagon->speed() - Wagon->StartSpeed) / range, 0.0f, 1.0f);
        StartLoop(wheels, Sound::Wheels, 0.35f, 0.9f);
        // Half way between the two speeds gives volume 0.425 and pitch 1.15.
        wheels.Set(0.35f + 0.15f * boost, 0.9f + 0.5f * boost);
    } else {
        wheels.Stop();
    }
    if (!thrown && Wagon->IsRoadFinish) {
        thrown = true;
        PlaySound(Sound::Scream, 0.7f);
        PlaySound(Sound::Whoosh, 0.6f, 0.8f);
    }
}

void RideSounds::OnTouchBegan(VelkTools::TouchInput) {
    if (!missing.Check(*this, Wagon, NoWagon) || !Wagon->isRiding()) return;
    const int taps = Wagon->tapCount();
    // The pitch climbs from 1.03 at one tap to 1.36 at twelve and stays there.
    PlaySound(Sound::Boost, 0.5f, 1 + 0.03f * static_cast<float>(std::min(taps, 12)));
    const float now = time().time;
    if (now >= nextCheer) {
        nextCheer = now + cheerInterval;
        // Louder with the taps: 0.22 at one, capped at 0.85 from ten. Taps before nextCheer get
        // only the boost sound.
        PlaySound(Sound::Cheer, std::min(0.15f + 0.07f * static_cast<float>(taps), 0.85f));
    }
}

void RideSounds::OnCollisionEnter(const engine::Collision& collision) {
    if (landed || collision.collider.tag() != "Ground") return;
    landed = true;
    PlaySound(Sound::Thud, 0.9f);
}

}  // namespace scenes
