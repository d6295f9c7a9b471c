// A passenger: gets excited by the ride's taps, stops at the road's end, and leaves its seat when the wagon lands.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "ride/passenger_throw.h"
#include "toolkit/touch_input.h"

#include <optional>

#include "engine/anim/animator.h"

class Npc : public engine::Component {
public:
    bool IsInFront = false;  // on one of the wagon's first two seats
    bool IsRight = false;    // on an odd-numbered seat
    float TumbleCentre = 0.5f;  // the passenger's middle above its feet (its origin), what it tumbles about
    float GroundHeight = 0;     // the top of the ground it lands on; the wagon tells it where it came down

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
    // Steps the thrown passenger's pose through `step` over `seconds`, by a tween that dies with it.
    void Follow(void (Npc::*step)(float), float seconds);
    void FlyTo(float fraction);
    void BounceTo(float fraction);

    engine::Ref<engine::Animator> animatorRef;
    int tapCountValue = 0;
    int maxTapCount = 10;
    std::optional<PassengerThrow> thrown;  // from the landing on
    engine::MissingReference missing;
};
