// The state machine an animator plays: parameters, states with their clips, and the transitions between them.
#pragma once

#include "engine/anim/animation_clip.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ParameterType { Float, Int, Bool, Trigger };

enum class ConditionMode {
    Greater,    // float or int
    Less,       // float or int
    Equals,     // int
    NotEquals,  // int
    IsTrue,     // bool, or a trigger that is set
    IsFalse,    // bool
};

// Built once by the scene's content code, then shared read-only by every animator (and clone) that plays it.
// Names are resolved to indices while building; a bad name is logged and the element it belongs to left out.
class AnimatorController {
public:
    static constexpr int AnyState = -1;

    struct Parameter {
        std::string name;
        ParameterType type;
        float defaultValue;  // floats, ints (whole numbers) and bools (0 or 1)
    };

    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state that ends at once
        float speed;
        bool loop;
    };

    struct Condition {
        int parameter;
        ConditionMode mode;
        float threshold;
        int wholeThreshold;  // the threshold rounded, for int equality
    };

    struct Transition {
        int from;  // a state index or AnyState
        int to;  // -1: left out because one of its conditions was bad
        std::vector<Condition> conditions;  // all must hold
        bool hasExitTime = false;
        float exitTime = 1;  // normalized time of the source state from which the transition may be taken
        bool canTransitionToSelf = false;  // for transitions from any state
    };

    // Adds a parameter (a trigger is a bool that a transition consumes); the first added by a name wins.
    AnimatorController& AddParameter(std::string name, ParameterType type, float defaultValue = 0);
    // The first state added is the default one. `loop` defaults to the clip's own flag.
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1,
                                 std::optional<bool> loop = std::nullopt);
    void SetDefaultState(std::string_view name);

    // A transition from the named state ("" for any state) to another; refine it through the returned builder.
    class TransitionBuilder {
    public:
        // On a trigger (consumed when the transition is taken).
        TransitionBuilder& OnTrigger(std::string_view trigger);
        TransitionBuilder& When(std::string_view parameter, ConditionMode mode, float threshold = 0);
        // Only once the source state has played up to `normalizedTime` (1 = its clip's end).
        TransitionBuilder& AfterExitTime(float normalizedTime = 1);
        TransitionBuilder& AllowSelf(bool value = true);

    private:
        friend class AnimatorController;
        TransitionBuilder(AnimatorController& owner, int index) : owner(owner), index(index) {}
        Transition* transition();
        void Reject();
        AnimatorController& owner;
        int index;  // -1 when the transition was rejected
    };
    TransitionBuilder AddTransition(std::string_view from, std::string_view to);

    const std::vector<Parameter>& parameters() const { return parameterList; }
    const std::vector<State>& states() const { return stateList; }
    const std::vector<Transition>& transitions() const { return transitionList; }
    // Indices into transitions(), in the order they were added: those from any state, and those from `state`.
    const std::vector<int>& transitionsFromAnyState() const { return fromAny; }
    const std::vector<int>& transitionsFrom(int state) const { return fromState[static_cast<std::size_t>(state)]; }
    int defaultState() const { return defaultIndex; }
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

private:
    std::vector<Parameter> parameterList;
    std::vector<State> stateList;
    std::vector<Transition> transitionList;
    // An animator tries only these each update instead of walking every transition.
    std::vector<int> fromAny;
    std::vector<std::vector<int>> fromState;  // per state
    int defaultIndex = -1;
};

}  // namespace engine
