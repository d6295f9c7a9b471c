// The launcher's feedback: the drag hint, the power meter and the aim mark, and the loss's reason.
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ride/launch_pull.h"
#include "scenes/screens/drag_hint.h"
#include "scenes/screens/launch_feedback.h"
#include "scenes/screens/launch_verdict.h"
#include "scenes/screens/pages.h"
#include "scenes/screens/pictures.h"
#include "scenes/screens/widgets.h"

namespace scenes {

namespace {

constexpr float HintTravel = 420;  // past the 346 pixels a launch needs
constexpr glm::vec2 MeterCentre{430, -120};
constexpr glm::vec2 MeterSize{64, 560};
constexpr glm::vec2 AimFoot{0, 330};
constexpr float NeedleLength = 210;

engine::Image& Picture(engine::World& world, const char* name, engine::SceneObject& parent, glm::vec2 at,
                       glm::vec2 size, glm::vec4 color) {
    engine::Image& image = MakeImage(world, name, parent, at, size, color);
    // The hint and the gauge are there to be looked at only, so their pictures stay out of
    // raycasts and don't catch the finger that is pulling.
    image.raycastTarget = false;
    return image;
}

DragHint& BuildHint(engine::World& world, engine::SceneObject& parent, engine::Transform& anchor) {
    engine::SceneObject& object = MakeWidget(world, "DragHint", parent, {0, 0}, {10, 10});
    auto& hint = object.AddComponent<DragHint>();
    hint.Anchor = engine::Ref<engine::Transform>(anchor);
    hint.Travel = HintTravel;

    // Centred half its length below the start, so the trail runs from y 0 down to -420, the same
    // stretch that Travel gives the hand.
    engine::Image& trail = Picture(world, "HintTrail", object, {0, -HintTravel / 2}, {30, HintTravel}, {1, 1, 1, 0.6f});
    trail.sprite = UiPictures::Of(parent).Button({30, HintTravel});
    trail.type = engine::ImageType::Filled;
    trail.fillMethod = engine::FillMethod::Vertical;
    trail.fillOrigin = 1;  // from the top, where the finger presses
    engine::Image& hand = Picture(world, "HintHand", object, {0, 0}, {230, 230}, {1, 1, 1, 1});
    hand.sprite = UiPictures::Of(parent).Hand();
    // The fingertip, at the top middle of the picture, is where the hand is placed.
    hand.rectTransform()->SetPivot({0.5f, 0.93f});

    LabelStyle style;
    style.fontSize = 64;
    // Clears the hand at the end of its travel: with the fingertip at -420 the picture reaches
    // about 214 lower, to -634, and the label, centred at -710 and 100 high, begins at -660.
    MakeLabel(world, "DragHintLabel", object, {0, -HintTravel - 290}, {1000, 100}, "Drag down to launch", style);
    hint.Hand = engine::Ref<engine::RectTransform>(hand.rectTransform());
    hint.HandImage = engine::Ref<engine::Image>(hand);
    hint.Trail = engine::Ref<engine::Image>(trail);
    return hint;
}

// Builds the gauge's widgets under one object, so that hiding that object hides the meter and the
// aim mark together, and fills in the references LaunchFeedback::ShowPull drives.
engine::SceneObject& BuildGauge(engine::World& world, engine::SceneObject& parent, LaunchFeedback& feedback) {
    engine::SceneObject& gauge = MakeStretchedWidget(world, "LaunchGauge", parent);

    // The power meter: a panel, the fill from the bottom, and the mark of the pull a launch needs.
    engine::Image& frame = Picture(world, "PowerMeter", gauge, MeterCentre, MeterSize + glm::vec2{28, 28}, palette::Panel);
    frame.sprite = UiPictures::Of(parent).Button(MeterSize + glm::vec2{28, 28});
    engine::Image& fill = Picture(world, "PowerFill", gauge, MeterCentre, MeterSize, {1, 1, 1, 1});
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Vertical;
    fill.SetFillAmount(0);
    // Height on the meter of the pull that turns the fill green. The meter's bottom is at -120 -
    // 280 = -400, so a needed share of 0.5, for example, would put the mark at -120. It must use
    // the same constant as ShowPull, or the mark and the colour would disagree.
    const float needed = MeterCentre.y - MeterSize.y / 2 + MeterSize.y * LaunchPull::LaunchPullNeeded;
    Picture(world, "PowerMark", gauge, {MeterCentre.x, needed}, {MeterSize.x + 44, 8}, {1, 1, 1, 1});
    LabelStyle power;
    power.fontSize = 48;
    // The starting text has to be "PULL": LaunchFeedback writes the label only when the pull
    // crosses the needed share, and it takes the pull to be below it at first.
    engine::Text& label = MakeLabel(world, "PowerLabel", gauge, {MeterCentre.x - 10, MeterCentre.y + MeterSize.y / 2 + 60},
                                    {200, 70}, "PULL", power);

    // The aim mark: a needle from a foot, between the two leans where a launch is thrown off, on a panel that
    // keeps it readable over the road.
    const glm::vec2 panelSize{2 * NeedleLength * 0.62f + 60, NeedleLength + 130};
    // The panel is about 320 by 340. A needle at its farthest lean, twice LimitLean or 50 degrees,
    // has its tip about 161 to the side, right at the panel's edge. Upwards the panel ends 40
    // above an upright needle, and downwards it leaves room for the "AIM" label.
    engine::Image& panel = Picture(world, "AimPanel", gauge, AimFoot + glm::vec2{0, NeedleLength / 2 - 25}, panelSize,
                                   palette::Panel);
    panel.sprite = UiPictures::Of(parent).Button(panelSize);
    for (const float side : {-1.0f, 1.0f}) {
        engine::Image& limit = Picture(world, side < 0 ? "AimLimitL" : "AimLimitR", gauge, AimFoot, {8, NeedleLength},
                                       {0.95f, 0.2f, 0.15f, 0.7f});
        limit.rectTransform()->SetPivot({0.5f, 0});
        // The same rotation ShowPull gives the needle at a side of -1 or 1, so the needle lies on
        // a limit mark exactly when the sideways pull reaches the limit. A change of sign or angle
        // has to be made in both places.
        limit.transform().SetLocalRotation(engine::Euler(0, 0, -side * LaunchFeedback::LimitLean));
    }
    engine::Image& needle = Picture(world, "AimNeedle", gauge, AimFoot, {22, NeedleLength}, {1, 1, 1, 1});
    // The lean turns the needle around its pivot, so the pivot sits at the foot, where the limit
    // marks have theirs. With a centred pivot the foot would swing out the other way.
    needle.rectTransform()->SetPivot({0.5f, 0});
    needle.sprite = UiPictures::Of(parent).Button({22, NeedleLength});
    engine::Image& foot = Picture(world, "AimFoot", gauge, AimFoot, {48, 48}, {1, 1, 1, 1});
    foot.sprite = UiPictures::Of(parent).Button({48, 48});
    LabelStyle aim;
    aim.fontSize = 40;
    MakeLabel(world, "AimLabel", gauge, AimFoot - glm::vec2{0, 48}, {400, 60}, "AIM", aim);

    feedback.PowerFill = engine::Ref<engine::Image>(fill);
    feedback.PowerLabel = engine::Ref<engine::Text>(label);
    feedback.AimNeedle = engine::Ref<engine::RectTransform>(needle.rectTransform());
    feedback.AimImage = engine::Ref<engine::Image>(needle);
    return gauge;
}

}  // namespace

// Hangs the feedback and the verdict on one object that is left active itself: only the hint and
// the gauge below it are hidden, so LateUpdate can still run and show them when the phase calls
// for it.
void BuildLaunchFeedback(engine::World& world, const Screens& screens, engine::Component& launcher,
                         engine::Transform& anchor) {
    engine::SceneObject& object = MakeStretchedWidget(world, "LaunchFeedback", screens.layout);
    auto& feedback = object.AddComponent<LaunchFeedback>();
    feedback.Launcher = engine::Ref<engine::Component>(launcher);
    DragHint& hint = BuildHint(world, object, anchor);
    feedback.Hint = engine::Ref<engine::SceneObject>(hint.sceneObject());
    feedback.Gauge = engine::Ref<engine::SceneObject>(BuildGauge(world, object, feedback));
    // Both wait for the launcher: hidden until the level starts.
    hint.sceneObject().SetActive(false);
    feedback.Gauge->SetActive(false);

    auto& verdict = object.AddComponent<LaunchVerdict>();
    verdict.Launcher = engine::Ref<engine::Component>(launcher);
    verdict.Reason = engine::Ref<engine::Text>(screens.endReason);
}

}  // namespace scenes
