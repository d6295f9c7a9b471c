/*
 * Moves seats sideways and rebuilds the passengers' animation so that arms swing forward.
 * RaiseArmsForward hands each template's controller to ArmsForward, which copies it state by
 * state; each state's clip is copied in turn, and Forward converts the rotation keys of the arm
 * curves. The source controllers and clips are only read, so whatever else uses them keeps its old
 * motion.
 */
#include "scenes/coaster/riders.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "ride/npc.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstddef>
#include <string_view>

namespace scenes {

namespace {

// A curve of an arm: its target's last name is ArmL or ArmR.
bool IsArm(std::string_view target) {
    // Only the part after the last slash counts, and it must match in full: "Body/ArmL" is an arm,
    // "ArmL/Hand" is not. A target without a slash is compared whole.
    const std::size_t slash = target.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? target : target.substr(slash + 1);
    return last == "ArmL" || last == "ArmR";
}

// The same height as `rotation` gives an arm hanging along -y, reached by swinging it forward (+z).
glm::quat Forward(glm::quat rotation) {
    // Only the hand's height survives; the sideways direction and any twist are dropped. A hanging
    // arm has hand.y = -1 and gives 0 degrees, a level one has 0 and gives 90, one straight up
    // gives 180. The clamp matters because rounding can push the value just past 1, where acos
    // returns NaN.
    const glm::vec3 hand = rotation * glm::vec3(0, -1, 0);
    const float raised = std::acos(glm::clamp(-hand.y, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    return engine::Euler(-raised, 0, 0);  // negative x swings the hand forward
}

std::shared_ptr<const engine::AnimationClip> ArmsForward(const engine::AnimationClip& clip) {
    auto copy = std::make_shared<engine::AnimationClip>(clip.length(), clip.loop());
    for (const engine::AnimationClip::Curve& curve : clip.curves()) {
        const bool arm = IsArm(curve.target);
        for (const auto& key : curve.position) copy->AddPositionKey(curve.target, key.time, key.value);
        // Each key keeps its time, so the gesture's rhythm is unchanged. Converting a clip twice
        // does no harm, as a forward raise maps to itself.
        for (const auto& key : curve.rotation) {
            copy->AddRotationKey(curve.target, key.time, arm ? Forward(key.value) : key.value);
        }
        for (const auto& key : curve.scale) copy->AddScaleKey(curve.target, key.time, key.value);
    }
    for (const engine::AnimationClip::Event& event : clip.events()) copy->AddEvent(event.time, event.name, event.argument);
    return copy;
}

}  // namespace

void SpreadSeats(const std::vector<engine::Ref<engine::Transform>>& seats, float fromMiddle) {
    for (std::size_t i = 0; i < seats.size(); ++i) {
        if (!seats[i]) continue;  // the wagon reports a missing seat when it seats its passengers
        glm::vec3 at = seats[i]->localPosition();
        // The side comes from the index, not from where the seat was: even goes left, odd right,
        // so 0.47 leaves a pair 0.94 apart. An empty entry still uses up its index, which keeps
        // the later pairs on their sides. Height and depth stay as they were.
        at.x = i % 2 == 0 ? -fromMiddle : fromMiddle;
        seats[i]->SetLocalPosition(at);
    }
}

std::shared_ptr<const engine::AnimatorController> ArmsForward(const engine::AnimatorController& shared) {
    using Controller = engine::AnimatorController;
    auto copy = std::make_shared<Controller>();
    const auto& parameters = shared.parameters();
    for (const Controller::Parameter& parameter : parameters) {
        copy->AddParameter(parameter.name, parameter.type, parameter.defaultValue);
    }
    const auto& states = shared.states();
    for (const Controller::State& state : states) {
        // A state without a clip is still added, so that transitions to it can be rebuilt.
        copy->AddState(state.name, state.clip ? ArmsForward(*state.clip) : nullptr, state.speed, state.loop);
    }
    if (shared.defaultState() >= 0) copy->SetDefaultState(states[static_cast<std::size_t>(shared.defaultState())].name);
    // The shared transitions refer to states and parameters by index, while the copy is built by
    // name, so each index is looked up in the shared lists.
    for (const Controller::Transition& transition : shared.transitions()) {
        if (transition.to < 0) continue;  // left out of the shared one already
        // AnyState is a marker and not an index into `states`, so it must be caught before the
        // lookup; it is passed on as an empty name.
        const std::string_view from = transition.from == Controller::AnyState
                                          ? std::string_view()
                                          : std::string_view(states[static_cast<std::size_t>(transition.from)].name);
        auto built = copy->AddTransition(from, states[static_cast<std::size_t>(transition.to)].name);
        for (const Controller::Condition& condition : transition.conditions) {
            // A trigger's condition is IsTrue, as OnTrigger builds it.
            built.When(parameters[static_cast<std::size_t>(condition.parameter)].name, condition.mode, condition.threshold);
        }
        if (transition.hasExitTime) built.AfterExitTime(transition.exitTime);
        built.AllowSelf(transition.canTransitionToSelf);
    }
    return copy;
}

void RaiseArmsForward(const std::vector<engine::Ref<Npc>>& templates) {
    for (const engine::Ref<Npc>& npc : templates) {
        if (!npc) continue;
        auto* animator = npc->sceneObject().GetComponent<engine::Animator>();
        if (!animator || !animator->controller()) continue;  // the passenger reports its own missing animator
        animator->SetController(ArmsForward(*animator->controller()));
    }
}

}  // namespace scenes
