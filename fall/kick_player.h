// The kicker: picks one of eight kick variants from the level, stands at that variant's depth and kicks on request.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class KickPlayer : public engine::Component {
public:
    engine::Ref<engine::Transform> RightFoot;
    // A box prop's animator: held still until the kick of variant 18 starts it.
    engine::Ref<engine::Animator> kikcBoksAnim;

    KickPlayer() {
        RegisterOperation("Kick", &KickPlayer::Kick);
        RegisterOperation("OnAnimationEnd", &KickPlayer::OnAnimationEnd);
    }

    // Plays the kick of this level's variant (again on every call).
    void Kick();
    // The end of a kick clip, relayed by KickAnimController; nothing follows from it.
    void OnAnimationEnd() {}

    // The variant of a level (counted from 0): 11 to 18, level 8 again 11; level -1 is 18, any level gives one.
    static int KickNumberFor(int level);
    // The world z the kicker stands at for a variant; 0 outside 11 to 18.
    static float DepthFor(int kickNumber);

    int KickNumber() const { return kickNumber; }
    float ZPos() const { return zPos; }

protected:
    void Start() override;

private:
    void Prepare();

    engine::Ref<engine::Animator> animator;
    bool prepared = false;
    int kickNumber = 0;
    float zPos = 0;
    engine::MissingReference missing;
};
