/*
 * Looks the KickPlayer up at each event, so nothing has to be wired or cached before a clip ends.
 */
#include "fall/kick_anim_controller.h"

#include "engine/core/scene_object.h"
#include "fall/kick_player.h"

void KickAnimController::OnAnimationEnd() {
    KickPlayer* kicker = sceneObject().GetComponentInParent<KickPlayer>();
    if (!kicker) {
        missing.Report(*this, "no KickPlayer on this object or above it for the clip's end");
        return;
    }
    kicker->OnAnimationEnd();
}
