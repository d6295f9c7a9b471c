/*
 * Turns the launcher's phase into what the player sees each frame: the hint in Waiting, the gauge
 * in Pulling, neither in another phase. Start resolves the launcher to a LaunchPull once, and
 * LateUpdate polls it from then on. While pulling, the pull fraction drives the meter and its
 * label, the sideways fraction the needle.
 */
#include "scenes/screens/launch_feedback.h"

#include "engine/core/math.h"
#include "engine/core/world.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace scenes {

namespace {
constexpr glm::vec4 Weak{0.95f, 0.45f, 0.15f, 1};
constexpr glm::vec4 Strong{0.25f, 0.85f, 0.3f, 1};
constexpr glm::vec4 Straight{1, 1, 1, 1};
constexpr glm::vec4 Warning{0.95f, 0.15f, 0.1f, 1};
}  // namespace

void LaunchFeedback::Start() {
    pull = dynamic_cast<const LaunchPull*>(Launcher.get());
    missing.Check(*this, pull, "LaunchFeedback has no Launcher that pulls");
    missing.Check(*this, Hint, "LaunchFeedback has no Hint");
    missing.Check(*this, Gauge, "LaunchFeedback has no Gauge");
    Show(Hint, false);
    Show(Gauge, false);
}

void LaunchFeedback::Show(const engine::Ref<engine::SceneObject>& part, bool shown) {
    if (part && part->activeSelf() != shown) part->SetActive(shown);
}

void LaunchFeedback::LateUpdate() {
    // The raw pointer may be followed only while the Launcher reference still holds.
    if (!pull || !Launcher) return;
    const LaunchPull::Phase phase = pull->launchPhase();
    Show(Hint, phase == LaunchPull::Phase::Waiting);
    Show(Gauge, phase == LaunchPull::Phase::Pulling);
    if (phase == LaunchPull::Phase::Pulling) ShowPull(*pull);
}

void LaunchFeedback::ShowPull(const LaunchPull& launch) {
    const float power = launch.PullFraction();
    const bool strong = power >= LaunchPull::LaunchPullNeeded;
    if (PowerFill) {
        PowerFill->SetFillAmount(power);
        PowerFill->color = strong ? Strong : glm::mix(Weak * 0.8f, Weak, power / LaunchPull::LaunchPullNeeded);
        // Weak * 0.8f scales alpha too, so a weak pull would leave the fill see-through without
        // this.
        PowerFill->color.a = 1;
    }
    // goShown starts false, matching the "PULL" the label is built with.
    if (PowerLabel && strong != goShown) {
        goShown = strong;
        PowerLabel->text = strong ? "GO!" : "PULL";
    }
    // Share of the sideways limit: the needle leans with it and reddens from half the way there.
    const float side = launch.SignedSidewaysFraction() / LaunchPull::SidewaysAllowed;
    if (AimNeedle) {
        const float lean = std::clamp(side, -2.0f, 2.0f) * LimitLean;
        AimNeedle->transform().SetLocalRotation(engine::Euler(0, 0, -lean));
    }
    // Half the limit gives 0, three quarters gives 0.5, the limit and beyond give full red.
    if (AimImage) AimImage->color = glm::mix(Straight, Warning, std::clamp((std::fabs(side) - 0.5f) * 2, 0.0f, 1.0f));
}

}  // namespace scenes
