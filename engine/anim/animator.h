// Plays a controller's clips on its object and descendants, driven by parameters and triggers, and fires clip events.
#pragma once

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;

class Animator final : public Component {
public:
    // Playback speed, multiplied with the state's own; any time, from any code. Negative counts as 0.
    float speed = 1;

    Animator() = default;
    // A copy plays the same controller on its own tree, from the default state with default parameters.
    Animator(const Animator& other);

    const std::shared_ptr<const AnimatorController>& controller() const { return playing; }
    // Starts over: default state, parameters at their defaults, curve targets resolved again.
    void SetController(std::shared_ptr<const AnimatorController> value);

    // By parameter name; a name the controller lacks (or of another type) is logged once and ignored.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // Also reads or writes a trigger.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Stays set until a transition that tests it is taken.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Jumps to the state's start now; its first pose is applied in the next update.
    void Play(std::string_view stateName);
    // Empty without a controller.
    const std::string& currentStateName() const;
    // Time in the current state over its clip's length: 1 at the end of a one-shot clip, growing past 1 with every
    // loop of a looping one; 1 for a state without a clip.
    float normalizedTime() const;

    // Resolves the curve targets again in the next update (after the descendants were rebuilt).
    void Rebind() { bound = false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class AnimatorRunner;
    // One update: transitions, time, pose, then the events whose time was crossed.
    void Advance(float seconds);

    struct Value {
        float real = 0;
        int whole = 0;  // ints, bools and triggers
    };

    void Reset();
    void Bind();
    void Enter(int state);
    bool TryTransitions();
    bool Holds(const AnimatorController::Transition& transition) const;
    // The pose `time` seconds into the current state, which plays `clip`, wrapped into it when it loops.
    void ApplyPose(const AnimationClip& clip, double time, bool loops);
    void FireEvents(double from, double to, bool includeFrom);
    // False when the call changed the animator so that the rest of this update must not run.
    bool Deliver(const AnimationClip::Event& event, std::size_t eventIndex);
    Value* Find(std::string_view name, ParameterType type, const char* use);
    const Value* Find(std::string_view name, ParameterType type, const char* use) const;
    void Report(std::string_view name, const char* use) const;

    std::shared_ptr<const AnimatorController> playing;
    std::vector<Value> values;
    int state = -1;
    double stateTime = 0;        // seconds in the current state, not wrapped by loops
    bool freshPass = true;       // events at the state's very start are still due
    unsigned generation = 0;     // changes whenever the state is left or restarted
    bool bound = false;
    bool settled = false;        // no transition can be taken until a parameter or the state changes
    std::vector<std::vector<Ref<Transform>>> targets;  // per state, per curve of its clip
    std::vector<std::vector<bool>> unclaimedReported;  // per state, per event of its clip
    mutable std::vector<std::string> reportedNames;    // bad parameter names already logged
};

}  // namespace engine
