// Scene data faults of the kick-and-fall characters: each missing reference is logged once, with the object's name.
#pragma once

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

class MissingReference {
public:
    // Logs "<object>: <what>" at error level the first time this `what` comes up.
    void Report(const engine::Component& owner, std::string_view what) {
        if (std::find(reported.begin(), reported.end(), what) != reported.end()) return;
        reported.emplace_back(what);
        engine::Log::Error(owner.sceneObject().name() + ": " + std::string(what));
    }

private:
    std::vector<std::string> reported;
};
