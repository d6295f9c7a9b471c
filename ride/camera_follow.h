// The camera rig: takes its start pose, and on a good launch rides along on the wagon from a first-person view.
#pragma once

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "toolkit/scene_singleton.h"

class CameraFollow : public SceneSingleton<CameraFollow, DuplicateRemoval::SceneObject> {
public:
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
    // Publishes the rig and checks its configured references once.
    void Awake() override;
    void Start() override;

private:
    bool rollerStarted = false;
    bool isRollerFinish = false;
};
