#include "ride/camera_follow.h"

#include "engine/core/missing_reference.h"
#include "engine/core/world.h"
#include "engine/tween/tween_runner.h"

void CameraFollow::Awake() {
    if (!Publish()) return;
    engine::RequireConfigured(*this, "CameraFollow", {{StartPos, "StartPos"}, {Wagon, "Wagon"}, {FpsCam, "FpsCam"}});
}

void CameraFollow::Start() {
    if (!StartPos) return;
    transform().SetPosition(StartPos->position());
    transform().SetRotation(StartPos->rotation());
}

void CameraFollow::RollerStart() {
    if (!Wagon || !FpsCam) return;
    engine::Transform& rig = transform();
    rig.SetParent(Wagon.get(), true);  // nothing jumps here; the glide below does the move
    // Local targets, so the rig keeps riding with the wagon while it glides.
    engine::TweenRunner& tweens = world().tweens();
    tweens.LocalMove(rig, FpsCam->localPosition(), 0.25f);
    tweens.LocalRotate(rig, FpsCam->localRotation(), 0.25f);
    rollerStarted = true;
}

void CameraFollow::OnRollerFinish() {}
