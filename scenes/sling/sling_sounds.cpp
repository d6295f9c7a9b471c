/*
 * Compares the sling's touch state with the previous frame's to run the creak during a drag and
 * play the release sounds once when it ends.
 */
#include "scenes/sling/sling_sounds.h"

#include "engine/core/transform.h"
#include "ride/trajectory_controller.h"
#include "scenes/shared/play_sound.h"

#include <algorithm>

using sounds::Sound;

namespace scenes {

float SlingSounds::Pull() const {
    // Pulling back makes both values negative, so -0.6 against a limit of -1.2 gives 0.5; a
    // forward push clamps to 0.
    if (!Sling->MainBone || Sling->xLimits.x >= 0) return 0;
    const float back = Sling->MainBone->localPosition().x - Sling->slingStartPosition().x;
    return std::clamp(back / Sling->xLimits.x, 0.0f, 1.0f);
}

void SlingSounds::LateUpdate() {
    if (!missing.Check(*this, Sling, "SlingSounds has no Sling")) return;
    const bool touching = Sling->isTouching();
    if (touching) {
        const float pull = Pull();
        StartLoop(stretch, Sound::SlingStretch, 0, 1);
        // Silent at rest; the creak grows and rises as the band is drawn back.
        stretch.Set(0.5f * std::min(1.0f, 3 * pull), 0.8f + 0.7f * pull);
        // Kept for the release frame, which no longer measures the pull.
        lastPull = pull;
    } else if (wasTouching) {
        stretch.Stop();
        PlaySound(Sound::SlingRelease, 0.3f + 0.6f * lastPull, 1.1f - 0.2f * lastPull);
        if (lastPull > 0.3f) PlaySound(Sound::Whoosh, 0.7f * lastPull);
    }
    wasTouching = touching;
}

}  // namespace scenes
