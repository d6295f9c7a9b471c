// Turns the first touch into pressed, released and clicked notifications for the UI widgets under it.
#pragma once

#include "engine/core/object.h"
#include "engine/core/world_service.h"
#include "engine/ui/pointer_event_data.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Button;
class Component;
class Graphic;
class SceneObject;
class TouchState;

// Only the first touch (index 0) drives the UI, as the game reads only the first touch too.
//  - Began: the topmost widget under it is found (an active, enabled graphic with raycastTarget on an
//    active screen-space canvas; root canvases by sorting order, and within a canvas whatever is drawn
//    later - later siblings, children over parents - is on top). The press goes to the nearest object
//    from that widget up to the root carrying an active Button or PointerHandler (none: nobody is
//    pressed); each of its active, enabled components gets OnPointerDown.
//  - Ended: the pressed object's components get OnPointerUp wherever the pointer is; then, if the
//    topmost widget under the release leads to the same object and that object's Button is active and
//    interactable, the button clicks.
//  - Canceled (the platform took the touch away), or the touch vanishing: OnPointerUp, never a click.
// Components are collected before any is called, so handlers may deactivate pages, destroy objects
// or ask for a scene load. Widgets and buttons are kept in lists in creation order, updated as they are
// enabled and disabled; a frame without a press or a release costs a look at the first touch only.
class PointerDispatcher final : public WorldService {
public:
    static constexpr ServiceSlot Slot = ServiceSlot::Pointer;

    PointerDispatcher();
    ~PointerDispatcher() override;

    // Once a frame, before any per-frame hook: first the queued clicks, then the first touch.
    void Dispatch(const TouchState& touches);
    void ReadInput(const TouchState& touches) override { Dispatch(touches); }

    // The topmost widget catching the pointer at this screen point, or null.
    Graphic* Raycast(glm::vec2 screen) const;
    // The first active, enabled button (in creation order) whose scene object has this name, or null.
    Button* FindButton(std::string_view name) const;
    // A press and a release at this screen point, played by the next Dispatch on a pointer of their own
    // (PointerEventData::ScriptPointerId), apart from the touches: touch input never sees them.
    void QueueClick(glm::vec2 screen);
    // The active, enabled graphics in creation order (the UI renderer draws these).
    const std::vector<Graphic*>& widgets() const { return graphics; }

private:
    friend class Graphic;
    friend class Button;
    void Add(Graphic& graphic);
    void Remove(Graphic& graphic);
    void Add(Button& button);
    void Remove(Button& button);

    struct Pointer {
        bool down = false;
        PointerEventData data;
    };
    void Press(Pointer& pointer, int pointerId, glm::vec2 position);
    void Release(Pointer& pointer, glm::vec2 position, bool mayClick);
    // The nearest object from `widget` up that takes presses, or null.
    static SceneObject* PressTarget(SceneObject* widget);
    using Hook = void (Component::*)(const PointerEventData&);
    void Notify(SceneObject& object, Hook hook, const PointerEventData& data);

    std::vector<Graphic*> graphics;  // creation order
    std::vector<Button*> buttons;    // creation order
    Pointer touchPointer;
    Pointer scriptPointer;
    std::vector<glm::vec2> queuedClicks;
    std::vector<glm::vec2> playingClicks;
    std::vector<Ref<Component>> notified;  // kept between frames so a press allocates nothing
};

}  // namespace engine
