#include "engine/ui/button.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/ui/pointer_dispatcher.h"

namespace engine {

void Button::AddBinding(Component& target, std::string operation) { bindings.push_back({Ref<Component>(target), std::move(operation)}); }

void Button::OnEnable() { world().service<PointerDispatcher>().Add(*this); }

void Button::OnDisable() { world().service<PointerDispatcher>().Remove(*this); }

void Button::Click() {
    Trace::Emit("click", {{"name", name()}});
    // A binding may reload the scene or rebind this button: play the list as it was at the click.
    const std::vector<Binding> playing = bindings;
    for (const Binding& binding : playing) {
        Component* target = binding.target.get();
        if (!target) continue;  // its object was destroyed
        if (!target->CallOperation(binding.operation)) {
            Log::Error(name() + ": the click binding '" + binding.operation + "' names no operation of " +
                       target->name());
        }
    }
    onClick.Raise();
}

}  // namespace engine
