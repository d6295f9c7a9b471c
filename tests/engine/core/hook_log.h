// A component that writes every lifecycle hook it receives into a shared log, for order tests.
#pragma once

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

#include <string>
#include <vector>

namespace enginetest {

using HookLog = std::vector<std::string>;

class HookRecorder : public engine::Component {
public:
    HookLog* log = nullptr;

    void Note(const std::string& what) const {
        if (log) log->push_back(name() + "." + what);
    }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace enginetest
