/*
 * Plays an animator controller's state machine on an object: parameter writes decide which state
 * runs, and the state's clip poses the transforms and fires events. Setters find their slot in
 * `values` through Find, which also clears `settled` so that the next Advance tries the
 * transitions again. Advance then works in a fixed order: bind the targets, take at most one
 * transition, move the time, apply the pose, deliver the events. Event receivers may call back
 * into the animator, so Enter and Reset raise `generation`, and Deliver compares it to learn
 * whether the rest of the update is still valid.
 */
#include "engine/anim/animator.h"

#include "engine/anim/animator_runner.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// A frame longer than this many loops of a clip fires the events of the last ones only.
constexpr double MaxLoopsPerUpdate = 64;

const char* TypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Float: return "float";
        case ParameterType::Int: return "int";
        case ParameterType::Bool: return "bool";
        case ParameterType::Trigger: return "trigger";
    }
    return "parameter";
}

// The rule runs one way: GetBool and SetBool accept a trigger, but SetTrigger on a plain bool is
// refused and reported, because no transition would ever clear it.
bool Compatible(ParameterType declared, ParameterType asked) {
    if (declared == asked) return true;
    // A trigger is a bool that transitions consume.
    return asked == ParameterType::Bool && declared == ParameterType::Trigger;
}

}  // namespace

// Only the speed and the controller are taken over. Current state, parameter values and bound
// transforms are rebuilt by SetController, so the copy holds no pointers into the other object's
// tree.
Animator::Animator(const Animator& other) : Component(other), speed(other.speed) { SetController(other.playing); }

// Passing the controller already in use restarts it as well. The reported names are forgotten
// because a name that was bad for the old controller may exist in the new one. Null leaves the
// animator without a state, and Advance then does nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    playing = std::move(value);
    reportedNames.clear();
    Reset();
}

// Drops everything indexed by the old controller's states and parameters before filling it for the
// new one. `generation` rises even without a controller, so a Deliver in progress notices that its
// tables are gone.
void Animator::Reset() {
    values.clear();
    targets.clear();
    unclaimedReported.clear();
    bound = false;
    state = -1;
    ++generation;
    if (!playing) return;
    values.reserve(playing->parameters().size());
    for (const AnimatorController::Parameter& parameter : playing->parameters()) {
        // Both fields are filled whatever the type: a float default of 0.5 gives real 0.5 and
        // whole 1, but Holds reads only `real` for floats and only `whole` for the other types.
        Value value;
        value.real = parameter.defaultValue;
        value.whole = static_cast<int>(std::lround(parameter.defaultValue));
        values.push_back(value);
    }
    // A controller without states has default -1, so `state` stays -1 and Advance returns at once.
    if (playing->defaultState() >= 0) Enter(playing->defaultState());
}

void Animator::Awake() { world().service<AnimatorRunner>().Add(*this); }
void Animator::OnDestroy() { world().service<AnimatorRunner>().Remove(*this); }

// ---- parameters -----------------------------------------------------------------------------

void Animator::Report(std::string_view name, const char* use) const {
    // One report per name until the controller is changed, whatever the use: a name first misused
    // as a float is not logged again when it is misused as an int.
    if (std::find(reportedNames.begin(), reportedNames.end(), name) != reportedNames.end()) return;
    reportedNames.emplace_back(name);
    if (!playing) {
        Log::Error(sceneObject().name() + ": the animator has no controller; " + use + " '" + std::string(name) + "' is ignored");
        return;
    }
    const int index = playing->FindParameter(name);
    const std::string why =
        index < 0 ? "its controller has no parameter of that name"
                  : std::string("it is a ") + TypeName(playing->parameters()[static_cast<std::size_t>(index)].type);
    Log::Error(sceneObject().name() + ": animator " + use + " '" + std::string(name) + "' is ignored: " + why);
}

// The parameter's index serves for `values` too, since Reset adds one value per parameter in the
// same order. A null result means the problem has been passed to Report, so callers only need to
// skip or return a default.
const Animator::Value* Animator::Find(std::string_view name, ParameterType type, const char* use) const {
    const int index = playing ? playing->FindParameter(name) : -1;
    if (index < 0 || !Compatible(playing->parameters()[static_cast<std::size_t>(index)].type, type)) {
        Report(name, use);
        return nullptr;
    }
    return &values[static_cast<std::size_t>(index)];
}

Animator::Value* Animator::Find(std::string_view name, ParameterType type, const char* use) {
    // Every write of a parameter asks for its slot here: the transitions are tried again.
    settled = false;
    // as_const selects the const overload; without it this function would call itself without end.
    // Casting the const away is allowed because this object is not const here.
    return const_cast<Value*>(std::as_const(*this).Find(name, type, use));
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* slot = Find(name, ParameterType::Float, "float")) slot->real = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Value* slot = Find(name, ParameterType::Float, "float");
    return slot ? slot->real : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* slot = Find(name, ParameterType::Int, "int")) slot->whole = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Value* slot = Find(name, ParameterType::Int, "int");
    return slot ? slot->whole : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* slot = Find(name, ParameterType::Bool, "bool")) slot->whole = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const Value* slot = Find(name, ParameterType::Bool, "bool");
    return slot && slot->whole != 0;
}

void Animator::SetTrigger(std::string_view name) {
    // A trigger is a flag, not a counter: setting it twice before an update still allows only one
    // transition to consume it.
    if (Value* slot = Find(name, ParameterType::Trigger, "trigger")) slot->whole = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Value* slot = Find(name, ParameterType::Trigger, "trigger")) slot->whole = 0;
}

// ---- states ---------------------------------------------------------------------------------

void Animator::Play(std::string_view stateName) {
    // An unknown name leaves the current state running. Naming the current state restarts it from
    // time 0.
    const int index = playing ? playing->FindState(stateName) : -1;
    if (index < 0) {
        Log::Error(sceneObject().name() + ": the animator has no state '" + std::string(stateName) + "' to play");
        return;
    }
    Enter(index);
}

// The one place where a state begins. It applies no pose and calls no receivers, so it can run in
// the middle of event delivery. `settled` is cleared because another state has other outgoing
// transitions, and `freshPass` makes events at time 0 due.
void Animator::Enter(int index) {
    settled = false;
    state = index;
    stateTime = 0;
    freshPass = true;
    ++generation;
}

const std::string& Animator::currentStateName() const {
    // Static, so that the returned reference stays valid when there is no state to name.
    static const std::string none;
    return state >= 0 ? playing->states()[static_cast<std::size_t>(state)].name : none;
}

float Animator::normalizedTime() const {
    if (state < 0) return 0;
    const AnimationClip* clip = playing->states()[static_cast<std::size_t>(state)].clip.get();
    const float length = clip ? clip->length() : 0;
    // Three seconds into a looping 2 s clip gives 1.5. A missing or zero-length clip counts as
    // finished, which lets an exit time of 1 pass immediately.
    return length > 0 ? static_cast<float>(stateTime / length) : 1.0f;
}

bool Animator::Holds(const AnimatorController::Transition& transition) const {
    // A state that does not loop stops at 1, so an exit time above 1 can be reached only in a
    // looping state.
    if (transition.hasExitTime && normalizedTime() < transition.exitTime) return false;
    for (const AnimatorController::Condition& condition : transition.conditions) {
        const Value& value = values[static_cast<std::size_t>(condition.parameter)];
        const bool isFloat = playing->parameters()[static_cast<std::size_t>(condition.parameter)].type == ParameterType::Float;
        // Compared as doubles, so large ints stay exact: 16777217 is greater than a threshold of
        // 16777216, while as floats the two would be equal.
        const double number = isFloat ? static_cast<double>(value.real) : static_cast<double>(value.whole);
        bool holds = false;
        switch (condition.mode) {
            case ConditionMode::Greater: holds = number > static_cast<double>(condition.threshold); break;
            case ConditionMode::Less: holds = number < static_cast<double>(condition.threshold); break;
            case ConditionMode::Equals: holds = value.whole == condition.wholeThreshold; break;
            case ConditionMode::NotEquals: holds = value.whole != condition.wholeThreshold; break;
            case ConditionMode::IsTrue: holds = value.whole != 0; break;
            case ConditionMode::IsFalse: holds = value.whole == 0; break;
        }
        if (!holds) return false;
    }
    // Also reached with no conditions at all: such a transition is taken on the first try, or as
    // soon as its exit time has passed.
    return true;
}

// Takes at most one transition per call, so a chain of two whose conditions both hold already
// needs two updates.
bool Animator::TryTransitions() {
    if (settled) return false;
    const std::vector<AnimatorController::Transition>& transitions = playing->transitions();
    bool timed = false;
    // Transitions from any state are tried first, then the current state's, each in the order they were added.
    for (const bool fromAny : {true, false}) {
        for (const int index : fromAny ? playing->transitionsFromAnyState() : playing->transitionsFrom(state)) {
            const AnimatorController::Transition& transition = transitions[static_cast<std::size_t>(index)];
            // Rejected while the controller was being built; the entry remains only to keep the
            // other indices right.
            if (transition.to < 0) continue;
            if (fromAny && transition.to == state && !transition.canTransitionToSelf) continue;
            // Noted before Holds is asked, because a transition that fails now may pass later
            // through time alone. If it were not counted, `settled` would stop the tries and the
            // exit time would go unnoticed.
            timed = timed || transition.hasExitTime;
            if (!Holds(transition)) continue;
            for (const AnimatorController::Condition& condition : transition.conditions) {
                const auto parameter = static_cast<std::size_t>(condition.parameter);
                // Only triggers tested by the transition being taken are consumed. Other triggers
                // that are set stay set for later transitions, and bools keep their value.
                if (playing->parameters()[parameter].type == ParameterType::Trigger) values[parameter].whole = 0;
            }
            Enter(transition.to);
            return true;
        }
    }
    // None holds, and none will until a parameter or the state changes (or time passes, for an exit time).
    settled = !timed;
    return false;
}

// ---- the update -----------------------------------------------------------------------------

void Animator::Bind() {
    bound = true;
    const std::vector<AnimatorController::State>& states = playing->states();
    // Sized for all states, including those without a clip, so that the state index can be used
    // directly.
    targets.assign(states.size(), {});
    unclaimedReported.assign(states.size(), {});
    std::vector<std::string_view> missing;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimationClip* clip = states[i].clip.get();
        if (!clip) continue;
        unclaimedReported[i].assign(clip->events().size(), false);
        targets[i].reserve(clip->curves().size());
        for (const AnimationClip::Curve& curve : clip->curves()) {
            Transform* target = curve.target.empty() ? &transform() : transform().Find(curve.target);
            // Added even when null: entry i must belong to curve i of the clip, as ApplyPose
            // relies on it and skips the null ones.
            targets[i].emplace_back(target);
            // `missing` spans all states, so a path used by several clips is logged once per
            // binding.
            if (target || std::find(missing.begin(), missing.end(), curve.target) != missing.end()) continue;
            missing.push_back(curve.target);
            Log::Error(sceneObject().name() + ": animation target '" + curve.target +
                       "' is not below this object; its curves are skipped");
        }
    }
}

void Animator::Advance(float seconds) {
    if (!playing || state < 0) return;
    if (!bound) Bind();
    // Runs before time moves, so the whole step counts for the state just entered. It also means
    // that a one-shot clip left at exit time 1 shows its final pose for an update before the next
    // state starts.
    TryTransitions();

    const AnimatorController::State& current = playing->states()[static_cast<std::size_t>(state)];
    const AnimationClip* clip = current.clip.get();
    const double length = clip ? clip->length() : 0;
    const bool loops = current.loop && length > 0;
    double step = static_cast<double>(seconds) * static_cast<double>(speed) * static_cast<double>(current.speed);
    if (!(step > 0)) step = 0;  // also NaN

    const double from = stateTime;
    double to = from + step;
    // Holds a one-shot clip at its end: with length 2, from 1.9 and a step of 0.3, `to` is 2. In
    // the next update both ends are 2, so an event at 2 does not fire again. Without a clip the
    // time stays at 0.
    if (!loops) to = std::min(to, length);
    stateTime = to;
    const bool includeFrom = freshPass;
    // Cleared before any receiver runs. A receiver that calls Play sets it again, and clearing it
    // afterwards would lose the new state's events at time 0.
    freshPass = false;
    if (!clip) return;

    // The pose comes first, so receivers see the transforms at the new time, and the state cannot
    // change between choosing the clip and applying it.
    ApplyPose(*clip, to, loops);
    FireEvents(from, to, includeFrom);
}

void Animator::ApplyPose(const AnimationClip& clip, double time, bool loops) {
    const std::vector<Ref<Transform>>& stateTargets = targets[static_cast<std::size_t>(state)];
    const std::vector<AnimationClip::CurvePose>& pose = clip.SampleCurves(time, loops);
    for (std::size_t i = 0; i < stateTargets.size(); ++i) {
        Transform* target = stateTargets[i].get();
        if (!target) continue;
        const AnimationClip::CurvePose& curve = pose[i];
        if (curve.hasPosition) target->SetLocalPosition(curve.position);
        if (curve.hasRotation) target->SetNormalizedLocalRotation(curve.rotation);
        if (curve.hasScale) target->SetLocalScale(curve.scale);
    }
}

void Animator::FireEvents(double from, double to, bool includeFrom) {
    const AnimatorController::State& current = playing->states()[static_cast<std::size_t>(state)];
    const AnimationClip& clip = *current.clip;
    const std::vector<AnimationClip::Event>& events = clip.events();
    if (events.empty()) return;
    // A receiver may hand this animator another controller: the clip being walked must outlive that.
    const std::shared_ptr<const AnimatorController> keep = playing;
    const double length = clip.length();
    const bool loops = current.loop && length > 0;
    double firstLoop = loops ? std::floor(from / length) : 0;
    const double lastLoop = loops ? std::floor(to / length) : 0;
    // Bounds the work after a huge step. With a 1 s clip going from 0 to 100, the walk starts at
    // loop 36, and `includeFrom` is set so that events exactly on that new start still count.
    if (lastLoop - firstLoop > MaxLoopsPerUpdate) {
        firstLoop = lastLoop - MaxLoopsPerUpdate;
        includeFrom = true;
        from = firstLoop * length;
    }
    for (double loop = firstLoop; loop <= lastLoop; ++loop) {
        const double start = loop * length;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const double at = start + events[i].time;
            // Each crossing once: (from, to], plus `from` itself at the start of a state.
            if (at > to) break;
            if (at < from || (at == from && !includeFrom)) continue;
            // The receiver changed, disabled or destroyed the animator, so the remaining events
            // belong to a play that is over.
            if (!Deliver(events[i], i)) return;
        }
    }
}

bool Animator::Deliver(const AnimationClip::Event& event, std::size_t eventIndex) {
    const unsigned before = generation;
    const int stateBefore = state;
    SceneObject& object = sceneObject();
    const std::vector<std::unique_ptr<Component>>& components = object.allComponents();
    bool claimed = false;
    // By index: a receiver may add components (the list may grow); destroyed ones stay in place until the frame ends.
    for (std::size_t i = 1; i < components.size(); ++i) {
        // Every component is offered the event, even after one has claimed it, so several can
        // react to the same event.
        if (components[i]->CallOperation(event.name, event.argument)) claimed = true;
    }
    // The order matters: after a Reset `unclaimedReported` is empty, so it may be indexed only
    // while `generation` is unchanged.
    if (!claimed && IsAlive() && generation == before) {
        std::vector<bool>& reported = unclaimedReported[static_cast<std::size_t>(stateBefore)];
        if (!reported[eventIndex]) {
            reported[eventIndex] = true;
            Log::Error(object.name() + ": no component takes the animation event '" + event.name + "'");
        }
    }
    return IsAlive() && isActiveAndEnabled() && generation == before;
}

}  // namespace engine
