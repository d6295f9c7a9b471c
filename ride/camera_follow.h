// The camera rig: takes its start pose, and on a good launch rides along on the wagon from a first-person view.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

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

    bool isRollerStart() const { return rollerStarted; }

protected:
    // A second rig removes its whole scene object.
    void Awake() override;
    void Start() override;

private:
    bool rollerStarted = false;
    engine::MissingReference missing;
};
