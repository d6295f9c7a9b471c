// Small helpers for the animation tests: a component that records the clip events it receives, and clip builders.
#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace animtest {

struct Received {
    std::string what;  // "<object>.<operation>"
    float argument;
    float time;  // game clock when it arrived
};

// Takes the operations "OnAnimFinish", "Step" (with a number) and "Mark"; a reaction may run on each.
class EventReceiver : public engine::Component {
public:
    std::vector<Received>* log = nullptr;
    std::function<void(EventReceiver&, const std::string&)> reaction;

    EventReceiver() {
        RegisterOperation("OnAnimFinish", &EventReceiver::OnAnimFinish);
        RegisterOperation("Step", &EventReceiver::Step);
        RegisterOperation("Mark", &EventReceiver::Mark);
    }

    void OnAnimFinish() { Note("OnAnimFinish", 0); }
    void Step(float value) { Note("Step", value); }
    void Mark() { Note("Mark", 0); }

private:
    void Note(const std::string& operation, float argument) {
        if (log) log->push_back({name() + "." + operation, argument, time().time});
        if (reaction) reaction(*this, operation);
    }
};

// A one-shot clip moving its target from the origin to (10, 0, 0).
inline std::shared_ptr<engine::AnimationClip> Slide(float length, std::string target = "") {
    auto clip = std::make_shared<engine::AnimationClip>(length);
    clip->AddPositionKey(target, 0, {0, 0, 0}).AddPositionKey(target, length, {10, 0, 0});
    return clip;
}

// A controller with one state playing `clip`.
inline std::shared_ptr<engine::AnimatorController> Single(std::shared_ptr<const engine::AnimationClip> clip,
                                                         std::optional<bool> loop = std::nullopt) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Only", std::move(clip), 1, loop);
    return controller;
}

inline std::vector<std::string> Names(const std::vector<Received>& log) {
    std::vector<std::string> names;
    for (const Received& entry : log) names.push_back(entry.what);
    return names;
}

}  // namespace animtest
