// On the launched wagon: the wheels rolling on the road (faster and higher as taps speed the ride up), each tap's
// boost and the passengers' cheer (stronger with every tap), their scream when the wagon is thrown off the road's
// end, and the thud of the landing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/platform/audio.h"
#include "ride/wagon_anim_version.h"
#include "toolkit/touch_input.h"

namespace scenes {

class RideSounds : public engine::Component {
public:
    engine::Ref<WagonAnimVersion> Wagon;
    // The fewest seconds between two cheers: a quick player's taps swell one cheer instead of stacking them.
    float cheerInterval = 0.5f;

protected:
    void Start() override;
    void LateUpdate() override;
    // The wagon's first contact with a collider tagged "Ground".
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void OnTouchBegan(VelkTools::TouchInput touch);

    engine::SoundLoop wheels;
    bool thrown = false;
    bool landed = false;
    float nextCheer = 0;
    engine::MissingReference missing;
};

}  // namespace scenes
