// The slingshot: drags its bone with the finger within limits and, on release, launches the wagon with the pull.
// A release that has not pulled the sling is a tap and launches nothing: the sling waits for a drag.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "ride/launch_pull.h"
#include "toolkit/touch_input.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class WagonAnimVersion;

class TrajectoryController : public engine::Component, public LaunchPull {
public:
    glm::vec2 yLimits{0, 0};  // bone's local y (sideways): x lower bound (< 0), y upper bound (> 0)
    glm::vec2 xLimits{0, 0};  // bone's local x (pull-back): x the full pull (< 0), y the forward bound
    engine::Ref<engine::Transform> MainBone;
    // Bone units per finger pixel, times 60: the pull follows the finger's pixels, the same at any frame rate
    // (what the bone used to move in a frame of 1/60 s).
    float slingMovementSpeed = 10;
    engine::Ref<WagonAnimVersion> Wagon;

    glm::vec3 slingStartPosition() const { return slingStartPos; }
    bool isTouching() const { return isTocuh; }

    // While pulling, the bone's fractions; once released, the ones the wagon was launched with.
    Phase launchPhase() const override;
    float SignedSidewaysFraction() const override;
    float PullFraction() const override;

protected:
    void Start() override;

private:
    void OnGameStart();
    void SubscribeTouch();
    void TouchBegan(VelkTools::TouchInput touchInput);
    void OnTouchMoved(VelkTools::TouchInput touchInput);
    void OnTouchEnded(VelkTools::TouchInput touchInput);
    void UnsubcribeTouches();

    glm::vec3 slingStartPos{0, 0, 0};
    glm::vec3 wagonPos{0.03f, 0, 0};
    bool isTocuh = false;
    bool listening = false;  // from the level's start to the release
    bool pulling = false;    // a finger is down on the armed sling
    bool released = false;
    float releasedSideways = 0;  // signed
    float releasedPull = 0;
    engine::MissingReference missing;
};
