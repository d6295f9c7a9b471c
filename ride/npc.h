// A passenger: gets excited by the ride's taps, stops at the road's end, and leaves its seat when the wagon lands.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "toolkit/touch_input.h"

#include "engine/anim/animator.h"

class Npc : public engine::Component {
public:
    bool IsInFront = false;  // on one of the wagon's first two seats
    bool IsRight = false;    // on an odd-numbered seat

    // The ride is over: taps no longer reach the passenger.
    void OnRoadFinish();
    // The wagon landed: starts the landing routine.
    void OnHitGround();

    int tapCount() const { return tapCountValue; }
    engine::Animator* animator() const { return animatorRef.get(); }

protected:
    void Start() override;

private:
    void GameStart();
    void TouchBegan(VelkTools::TouchInput touch);
    engine::Routine LandingRoutine();

    engine::Ref<engine::Animator> animatorRef;
    int tapCountValue = 0;
    int maxTapCount = 10;
    engine::MissingReference missing;
};
