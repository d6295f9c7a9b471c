// The roller-coaster game's sounds, on the player's wagon: the pull and release of the launch, the wheels on the
// rails (higher as the train speeds up), the lift chain's clatter while it climbs, the rush of wind as it dives,
// and each tap's boost and the riders' cheer.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/platform/audio.h"
#include "toolkit/touch_input.h"

class Wagon;

namespace scenes {

class CoasterLauncher;

class CoasterSounds : public engine::Component {
public:
    engine::Ref<::Wagon> Wagon;
    engine::Ref<CoasterLauncher> Launcher;
    // The track's slope (the rise of the wagon's forward axis) above which the chain clatters, below which the
    // wind rushes at full strength.
    float climbSlope = 0.15f;
    float diveSlope = -0.15f;
    float cheerInterval = 0.5f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Launch();
    void Ride();
    void OnTouchBegan(VelkTools::TouchInput touch);

    engine::SoundLoop stretch;
    engine::SoundLoop wheels;
    engine::SoundLoop chain;
    engine::SoundLoop rush;
    bool released = false;
    float lastPull = 0;
    float nextCheer = 0;
    engine::MissingReference missing;
};

}  // namespace scenes
