// The slingshot: drags its bone with the finger within limits and, on release, launches the wagon with the pull.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "toolkit/touch_input.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class WagonAnimVersion;

class TrajectoryController : public engine::Component {
public:
    glm::vec2 yLimits{0, 0};  // bone's local y (sideways): x lower bound (< 0), y upper bound (> 0)
    glm::vec2 xLimits{0, 0};  // bone's local x (pull-back): x the full pull (< 0), y the forward bound
    engine::Ref<engine::Transform> MainBone;
    float slingMovementSpeed = 10;  // bone units per finger pixel per second
    engine::Ref<WagonAnimVersion> Wagon;

    glm::vec3 slingStartPosition() const { return slingStartPos; }
    bool isTouching() const { return isTocuh; }

protected:
    // Checks the configured references once.
    void Awake() override;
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
    engine::MissingReference missing;
};
