// A UI button: a press and release over it calls its click bindings, while it is interactable.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

#include <string>
#include <vector>

namespace engine {

// The button catches the pointer through a graphic (an Image, usually on the same object); a press on
// any widget below it in the tree that has no nearer handler presses the button. A non-interactable
// button still takes the press (nothing below it sees it) but does not click.
class Button final : public Component {
public:
    bool interactable = true;
    // Run-time listeners, after the bindings; like every Event, a clone starts with none.
    Event<> onClick;

    // A scene binding: calls the named operation (Component::CallOperation) of `target` on every
    // click. Bindings are configuration: a clone keeps them, pointing at its own copies of targets
    // inside the cloned tree.
    void AddBinding(Component& target, std::string operation);
    std::size_t bindingCount() const { return bindings.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PointerDispatcher;
    // Traces the click, then calls the bindings in the order they were added, then onClick.
    void Click();

    struct Binding {
        Ref<Component> target;
        std::string operation;
    };
    std::vector<Binding> bindings;
};

}  // namespace engine
