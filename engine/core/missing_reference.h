// Scene data faults: each missing configured reference is logged once, with the name of the object it is missing on.
#pragma once

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MissingReference {
public:
    MissingReference() = default;
    // A copy belongs to another object (a clone), which has reported nothing yet.
    MissingReference(const MissingReference&) {}
    MissingReference& operator=(const MissingReference&) { return *this; }

    // Logs "<object>: <what>" at error level the first time this `what` comes up.
    void Report(const Component& owner, std::string_view what) {
        if (std::find(reported.begin(), reported.end(), what) != reported.end()) return;
        reported.emplace_back(what);
        Log::Error(owner.sceneObject().name() + ": " + std::string(what));
    }

    // Whether `reference` (a Ref, a pointer or a condition) is there; reports `what` when it is not.
    template <class Reference>
    bool Check(const Component& owner, const Reference& reference, std::string_view what) {
        const bool present = static_cast<bool>(reference);
        if (!present) Report(owner, what);
        return present;
    }

private:
    std::vector<std::string> reported;
};

// One configured reference a component cannot work without, and how to name it when it is missing.
struct Needed {
    // `reference` is a Ref, a pointer or a condition; `what` follows "<kind> has no ".
    template <class Reference>
    Needed(const Reference& reference, std::string_view what) : present(static_cast<bool>(reference)), what(what) {}

    bool present;
    std::string_view what;
};

// The configured references of a component, checked once when it wakes: each missing one is logged at error level
// as "<object>: <kind> has no <what>". Later uses of a reference only skip their step when it is empty. Whether
// all were there.
inline bool RequireConfigured(const Component& owner, std::string_view kind, std::initializer_list<Needed> needed) {
    bool all = true;
    for (const Needed& reference : needed) {
        if (reference.present) continue;
        all = false;
        Log::Error(owner.sceneObject().name() + ": " + std::string(kind) + " has no " + std::string(reference.what));
    }
    return all;
}

// The same for a service that finds faults on the objects it serves (a renderer without its picture, say): each
// object is logged once, the first time; an object that is gone leaves the record.
class ReportedObjects {
public:
    // Logs "<object>: <what>" at error level unless this object was logged already.
    void Report(const Component& object, std::string_view what) {
        std::erase_if(reported, [](const Ref<const Component>& known) { return !known; });
        for (const Ref<const Component>& known : reported) {
            if (known.get() == &object) return;
        }
        reported.emplace_back(object);
        Log::Error(object.sceneObject().name() + ": " + std::string(what));
    }

private:
    std::vector<Ref<const Component>> reported;
};

}  // namespace engine
