// The camera rig: takes its start pose, and on a good launch rides along on the wagon from a first-person view.
// After a failed launch it follows the wagon from where it stands, so the player sees where it went.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <glm/vec3.hpp>

class CameraFollow : public engine::Component {
public:
    // Set at creation, never cleared; a destroyed rig reads as absent.
    static inline engine::Ref<CameraFollow> Instance;

    engine::Ref<engine::Transform> StartPos;  // world pose of the rig before the launch
    engine::Ref<engine::Transform> FpsCam;    // local pose of the rig under Wagon once attached
    engine::Ref<engine::Transform> FallCam;   // kept for the scene data; nothing reads it
    engine::Ref<engine::Transform> Wagon;     // what the rig attaches to

    // Attaches to Wagon and glides to FpsCam's local pose in 0.25 s.
    void RollerStart();
    // The ride is over; the rig stays on the wagon.
    void OnRollerFinish();
    // The launch failed: from now on the rig keeps its distance to Wagon and looks at it, easing after it.
    void FollowFailedLaunch();

    bool isRollerStart() const { return rollerStarted; }
    bool isFollowingFailure() const { return followingFailure; }

protected:
    // A second rig removes its whole scene object.
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    bool rollerStarted = false;
    bool isRollerFinish = false;
    bool followingFailure = false;
    glm::vec3 failureOffset{0, 0, 0};  // from the wagon to the rig when the launch failed
    engine::MissingReference missing;
};
