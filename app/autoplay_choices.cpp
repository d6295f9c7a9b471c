/*
 * Makes the player's choices as small functions without state of their own: results depend on the
 * arguments, the sling's constants and the generator passed in. ChooseLaunch works in shares of
 * the full pull, which DragVector turns into pixels with the scale from SlingDragScale.
 */
#include "app/autoplay_choices.h"

#include "scenes/sling/slingshot.h"

#include <cmath>

namespace app {

std::optional<std::size_t> CheapestAffordable(std::span<const UpgradeOffer> offers) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < offers.size(); ++i) {
        if (!offers[i].clickable) continue;
        // The strict comparison keeps the first of equal prices: 50, 30, 30 gives index 1.
        if (!best || offers[i].price < offers[*best].price) best = i;
    }
    return best;
}

Launch ChooseLaunch(engine::Random& random) {
    Launch launch;
    // The upper bound is excluded, so 0 comes up once in six.
    if (random.Range(0, 6) != 0) {
        launch.kind = LaunchKind::Good;
        launch.pull = random.Range(0.7f, 1.0f);
        launch.side = random.Range(-0.09f, 0.09f);
    } else if (random.Range(0, 2) == 0) {
        launch.kind = LaunchKind::Weak;
        launch.pull = random.Range(0.2f, 0.45f);
        launch.side = random.Range(-0.09f, 0.09f);
    } else {
        launch.kind = LaunchKind::Sideways;
        launch.pull = random.Range(0.3f, 1.0f);
        // Size and sign are drawn apart, so a sideways launch cannot land near the middle.
        const float side = random.Range(0.35f, 0.8f);
        launch.side = random.Range(0, 2) == 0 ? -side : side;
    }
    return launch;
}

DragScale SlingDragScale() {
    // Movement per pixel: a speed of 6 would give 0.1, and a limit of 3 would then take 30 pixels.
    const float perPixel = scenes::SlingMovementSpeed / 60;
    return {std::abs(scenes::SlingXLimits.x) / perPixel, scenes::SlingYLimits.y / perPixel};
}

glm::vec2 DragVector(const Launch& launch, const DragScale& scale) {
    return {launch.side * scale.sidePixels, -launch.pull * scale.pullPixels};
}

float ThinkSeconds(engine::Random& random) { return random.Range(0.4f, 0.9f); }

}  // namespace app
