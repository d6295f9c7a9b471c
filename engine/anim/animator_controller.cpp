/*
 * Builds the state machine that animators play, turning names into list indices as each element is
 * added. Parameters and states must therefore be added before the transitions and conditions that
 * name them. AddTransition returns a builder that refines the new entry through its index, and a
 * bad condition disables the entry instead of erasing it. Entries are not removed from the lists,
 * so an index once given out keeps its meaning. Bad names are logged and building goes on.
 */
#include "engine/anim/animator_controller.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Keeps out tests that Animator::Holds could not answer sensibly: equality there compares whole
// numbers, so floats allow only Greater and Less. A trigger can only be tested for being set.
bool Fits(ParameterType type, ConditionMode mode) {
    switch (type) {
        case ParameterType::Float: return mode == ConditionMode::Greater || mode == ConditionMode::Less;
        case ParameterType::Int: return mode != ConditionMode::IsTrue && mode != ConditionMode::IsFalse;
        case ParameterType::Bool: return mode == ConditionMode::IsTrue || mode == ConditionMode::IsFalse;
        case ParameterType::Trigger: return mode == ConditionMode::IsTrue;
    }
    return false;
}

}  // namespace

AnimatorController& AnimatorController::AddParameter(std::string name, ParameterType type, float defaultValue) {
    if (FindParameter(name) >= 0) {
        Log::Error("animator controller: parameter '" + name + "' is declared twice; the first one is kept");
        return *this;
    }
    if (type == ParameterType::Int) defaultValue = std::round(defaultValue);
    // Brings the default into the form the type is read in: an int default of 2.5 becomes 3, and a
    // bool default of 0.2 becomes 1.
    if (type == ParameterType::Bool || type == ParameterType::Trigger) defaultValue = defaultValue != 0 ? 1.0f : 0.0f;
    parameterList.push_back({std::move(name), type, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed,
                                                 std::optional<bool> loop) {
    if (FindState(name) >= 0) {
        Log::Error("animator controller: state '" + name + "' is declared twice; the first one is kept");
        return *this;
    }
    // An explicit `loop` wins over the clip's flag, and a null clip counts as not looping. This
    // has to be read before the next statement moves `clip` away.
    const bool loops = loop.value_or(clip && clip->loop());
    stateList.push_back({std::move(name), std::move(clip), std::isfinite(speed) ? speed : 1.0f, loops});
    // Grows in step with `stateList`, so transitionsFrom can be indexed with any valid state.
    fromState.emplace_back();
    if (defaultIndex < 0) defaultIndex = 0;
    return *this;
}

// The state must already have been added. An unknown name keeps the earlier default, and animators
// already playing are affected only when they next start over.
void AnimatorController::SetDefaultState(std::string_view name) {
    const int index = FindState(name);
    if (index < 0) {
        Log::Error("animator controller: no state '" + std::string(name) + "' to make the default");
        return;
    }
    defaultIndex = index;
}

AnimatorController::TransitionBuilder AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    const int source = from.empty() ? AnyState : FindState(from);
    const int target = FindState(to);
    // FindState's "not found" and AnyState are both -1, so `source` alone cannot tell a misspelt
    // name from "any state"; the check on `from` does.
    if ((!from.empty() && source < 0) || target < 0) {
        Log::Error("animator controller: a transition from '" + std::string(from) + "' to '" + std::string(to) +
                   "' names a state that does not exist; it is left out");
        return TransitionBuilder(*this, -1);
    }
    const int index = static_cast<int>(transitionList.size());
    // Starts with no conditions and no exit time, so unless the builder refines it, an animator
    // takes it at the first opportunity.
    transitionList.push_back({source, target, {}, false, 1, false});
    (source == AnyState ? fromAny : fromState[static_cast<std::size_t>(source)]).push_back(index);
    return TransitionBuilder(*this, index);
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameterList.size(); ++i) {
        if (parameterList[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < stateList.size(); ++i) {
        if (stateList[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Looked up afresh on each call because adding transitions can reallocate the list. A pointer kept
// in the builder would dangle then, while the index stays right.
AnimatorController::Transition* AnimatorController::TransitionBuilder::transition() {
    return index >= 0 ? &owner.transitionList[static_cast<std::size_t>(index)] : nullptr;
}

void AnimatorController::TransitionBuilder::Reject() {
    // Kept in place (other builders may hold later indices) but never taken.
    if (Transition* target = transition()) target->to = -1;
    // Turns the remaining calls of the chain into no-ops, so a later valid condition cannot revive
    // the transition.
    index = -1;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::OnTrigger(std::string_view trigger) {
    if (!transition()) return *this;
    const int parameter = owner.FindParameter(trigger);
    // Checked here because When with IsTrue would also accept a bool, which is not consumed and
    // would keep the condition true after the transition.
    if (parameter < 0 || owner.parameterList[static_cast<std::size_t>(parameter)].type != ParameterType::Trigger) {
        Log::Error("animator controller: '" + std::string(trigger) + "' is not a declared trigger; the transition is left out");
        Reject();
        return *this;
    }
    return When(trigger, ConditionMode::IsTrue);
}

// Each call adds one more condition, and all must hold: Greater 1 followed by Less 5 accepts an
// int from 2 to 4.
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::When(std::string_view parameter,
                                                                                   ConditionMode mode, float threshold) {
    Transition* target = transition();
    if (!target) return *this;
    const int found = owner.FindParameter(parameter);
    if (found < 0 || !Fits(owner.parameterList[static_cast<std::size_t>(found)].type, mode)) {
        // A condition that cannot be tested would make the transition fire unconditionally: drop the transition.
        Log::Error("animator controller: the condition on '" + std::string(parameter) +
                   "' names no parameter of a type it can test; the transition is left out");
        Reject();
        return *this;
    }
    // Both forms of the threshold are stored: with 2.6, Greater and Less compare against 2.6,
    // Equals and NotEquals against 3.
    target->conditions.push_back({found, mode, threshold, static_cast<int>(std::lround(threshold))});
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::AfterExitTime(float normalizedTime) {
    if (Transition* target = transition()) {
        target->hasExitTime = true;
        // An exit time of 0.5 on a 4 s clip passes after 2 s of clip time. Negative values become
        // 0, which holds at once, and NaN or infinity becomes the clip's end.
        target->exitTime = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.0f) : 1.0f;
    }
    return *this;
}

// Matters only for transitions from any state; one from a named state to itself is not held back
// by it. With it on, a bool condition that stays true restarts the state in every update.
AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::AllowSelf(bool value) {
    if (Transition* target = transition()) target->canTransitionToSelf = value;
    return *this;
}

}  // namespace engine
