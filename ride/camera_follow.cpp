#include "ride/camera_follow.h"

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
    if (!missing.Check(*this, StartPos, "CameraFollow has no StartPos")) return;
    transform().SetPosition(StartPos->position());
    transform().SetRotation(StartPos->rotation());
}

void CameraFollow::RollerStart() {
    const bool hasWagon = missing.Check(*this, Wagon, "CameraFollow has no Wagon");
    const bool hasFpsCam = missing.Check(*this, FpsCam, "CameraFollow has no FpsCam");
    if (!hasWagon || !hasFpsCam) return;
    engine::Transform& rig = transform();
    rig.SetParent(Wagon.get(), true);  // nothing jumps here; the glide below does the move
    // Local targets, so the rig keeps riding with the wagon while it glides.
    engine::TweenRunner& tweens = world().service<engine::TweenRunner>();
    tweens.LocalMove(rig, FpsCam->localPosition(), 0.25f);
    tweens.LocalRotate(rig, FpsCam->localRotation(), 0.25f);
    rollerStarted = true;
}

void CameraFollow::OnRollerFinish() {}
