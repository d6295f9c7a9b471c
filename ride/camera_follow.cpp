#include "ride/camera_follow.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_runner.h"

void CameraFollow::Awake() {
    if (Instance) {
        world().Destroy(sceneObject());
        return;
    }
    Instance = engine::Ref<CameraFollow>(this);
}

void CameraFollow::Start() {
    if (!StartPos) {
        if (!reportedStart) engine::Log::Error(name() + ": CameraFollow has no StartPos");
        reportedStart = true;
        return;
    }
    transform().SetPosition(StartPos->position());
    transform().SetRotation(StartPos->rotation());
}

void CameraFollow::RollerStart() {
    if (!Wagon || !FpsCam) {
        if (!reportedRoller) engine::Log::Error(name() + ": CameraFollow has no " + (Wagon ? "FpsCam" : "Wagon"));
        reportedRoller = true;
        return;
    }
    engine::Transform& rig = transform();
    rig.SetParent(Wagon.get(), true);  // nothing jumps here; the glide below does the move
    // Local targets, so the rig keeps riding with the wagon while it glides.
    engine::TweenRunner& tweens = world().tweens();
    tweens.LocalMove(rig, FpsCam->localPosition(), 0.25f);
    tweens.LocalRotate(rig, FpsCam->localRotation(), 0.25f);
    rollerStarted = true;
}

void CameraFollow::OnRollerFinish() {}
