#include "scenes/kick/camera_follow.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace scenes {

void KickCameraFollow::Start() {
    transform().SetRotation(engine::Euler(EulerAngles));
    LateUpdate();
}

void KickCameraFollow::LateUpdate() {
    if (!Target) {
        if (!reportedMissingTarget) engine::Log::Error(name() + ": no Target to follow");
        reportedMissingTarget = true;
        return;
    }
    transform().SetPosition(Target->position() + Offset);
}

}  // namespace scenes
