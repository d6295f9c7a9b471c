/*
 * Passes a component's requests on to its owner's world, records the hooks its class leaves empty
 * and runs operations by name.
 */
#include "engine/core/component.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

const Time& Component::time() const { return owner->world().time(); }
Random& Component::random() const { return owner->world().random(); }

void Component::SetEnabled(bool value) {
    // Setting the same value again stops here, so the lifecycle hears only of real changes.
    if (isEnabled == value) return;
    isEnabled = value;
    owner->world().lifecycle().ComponentEnabledChanged(*this);
}

void Component::NoteUnused(Hook hook) {
    unusedHooks |= HookBit(hook);
    if (classUnusedHooks) *classUnusedHooks |= HookBit(hook);
    if (!owner) return;
    // Contact hooks are tallied by the scene object, per-frame hooks by the lifecycle, so each is
    // told of its own kind.
    if (HookBit(hook) & ContactHooks) {
        owner->RecountListeners();
    } else {
        owner->world().lifecycle().HookUnused(hook);
    }
}

bool Component::isActiveAndEnabled() const { return IsAlive() && isEnabled && owner->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) {
    // The enabled flag is not tested: a disabled component on an active object can still start
    // routines.
    if (!IsAlive() || !owner->activeInHierarchy()) return 0;  // an inactive object runs no routines
    return owner->world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { owner->world().routines().Stop(id); }
void Component::StopAllRoutines() { owner->world().routines().StopAll(*this); }

bool Component::CallOperation(std::string_view operation, float argument) {
    if (!IsAlive()) return false;
    for (const Operation& candidate : operations) {
        // If two operations share a name, the one registered first is called.
        if (candidate.name != operation) continue;
        candidate.call(*this, argument);
        return true;
    }
    return false;
}

}  // namespace engine
