/*
 * Plays queued script clicks and then the frame's first touch as presses and releases on scene
 * components. Each source has its own Pointer, whose down flag pairs a Press with one Release.
 * Both steps ask Raycast for the topmost graphic and PressTarget for the object above it that
 * takes presses, then hand that object to Notify. The object stored by Press is compared with the
 * one found by Release to decide on a click. The graphic and button lists stay sorted by creation
 * order, as their elements are enabled and disabled.
 */
#include "engine/ui/pointer_dispatcher.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/core/touch_state.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_placement.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine {

namespace {

template <class T>
void InsertInCreationOrder(std::vector<T*>& list, T& item) {
    // Adding an item already listed changes nothing, so one Erase is enough to take it out.
    if (std::find(list.begin(), list.end(), &item) != list.end()) return;
    // The binary search needs the list sorted by creationOrder, which this insertion keeps: into
    // orders 3, 7, 9 an item of order 5 goes before 7.
    const auto at = std::upper_bound(list.begin(), list.end(), item.creationOrder(),
                                     [](std::uint64_t order, const T* other) { return order < other->creationOrder(); });
    list.insert(at, &item);
}

template <class T>
void Erase(std::vector<T*>& list, T& item) {
    const auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) list.erase(it);
}

struct Hit {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
};

// Both hits must be filled in, as their pointers are dereferenced without a test; Raycast checks
// best.graphic before calling this.
bool Above(const Hit& a, const Hit& b) {
    return DrawnOver(a.graphic->transform(), *a.canvas, b.graphic->transform(), *b.canvas);
}

}  // namespace

PointerDispatcher::PointerDispatcher() {
    touchPointer.data.pointerId = 0;
    scriptPointer.data.pointerId = PointerEventData::ScriptPointerId;
}

PointerDispatcher::~PointerDispatcher() = default;

void PointerDispatcher::Add(Graphic& graphic) { InsertInCreationOrder(graphics, graphic); }
void PointerDispatcher::Remove(Graphic& graphic) { Erase(graphics, graphic); }
void PointerDispatcher::Add(Button& button) { InsertInCreationOrder(buttons, button); }
void PointerDispatcher::Remove(Button& button) { Erase(buttons, button); }

Graphic* PointerDispatcher::Raycast(glm::vec2 screen) const {
    Hit best;
    for (Graphic* graphic : graphics) {
        if (!graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
        const RectTransform* rectTransform = graphic->rectTransform();
        if (!rectTransform) continue;
        const CanvasPlacement placement = PlaceOnCanvas(graphic->sceneObject());
        if (!placement.drawn) continue;
        // The point is brought into the graphic's own space, so the plain rectangle test also
        // holds for rotated and scaled widgets.
        const std::optional<glm::vec2> local = placement.FromScreen(screen);
        if (!local || !rectTransform->rect().Contains(*local)) continue;
        const Hit hit{graphic, placement.canvas};
        // A later graphic replaces the best one only when it is drawn over it, so the result does
        // not depend on creation order unless neither is above the other.
        if (!best.graphic || Above(hit, best)) best = hit;
    }
    return best.graphic;
}

Button* PointerDispatcher::FindButton(std::string_view name) const {
    for (Button* button : buttons) {
        if (button->isActiveAndEnabled() && button->name() == name) return button;
    }
    return nullptr;
}

void PointerDispatcher::QueueClick(glm::vec2 screen) { queuedClicks.push_back(screen); }

void PointerDispatcher::Dispatch(const TouchState& touches) {
    if (!queuedClicks.empty()) {
        // Clicks queued by handlers while these play wait for the next frame.
        playingClicks.swap(queuedClicks);
        // Handlers append to queuedClicks, not to the vector walked here, so a click queued during
        // play cannot invalidate this loop's iterators.
        for (const glm::vec2 position : playingClicks) {
            Press(scriptPointer, PointerEventData::ScriptPointerId, position);
            Release(scriptPointer, position, true);
        }
        // Must be empty before the next swap, which would otherwise put these clicks back in the
        // queue to be played again.
        playingClicks.clear();
    }

    if (touches.touchCount() == 0) {
        // With no touch to read, the release uses the last position stored by Press or by a move.
        if (touchPointer.down) Release(touchPointer, touchPointer.data.position, false);
        return;
    }
    const Finger& first = touches.GetTouch(0);
    // Press stored the finger's id in the data. If finger 3 pressed and finger 5 is now first, 3
    // is released here; the switch then presses for 5 if it has just begun, and ignores its moves
    // otherwise.
    if (touchPointer.down && first.fingerId != touchPointer.data.pointerId) {
        // The pressing finger is no longer the first touch: its press is over, without a click.
        Release(touchPointer, touchPointer.data.position, false);
    }
    switch (first.phase) {
        case FingerPhase::Began:
            // A new press by the same finger id would overwrite pointerPress, so the earlier press
            // gets its OnPointerUp first.
            if (touchPointer.down) Release(touchPointer, first.position, false);
            Press(touchPointer, first.fingerId, first.position);
            break;
        case FingerPhase::Moved:
        case FingerPhase::Stationary:
            // Only the position follows the finger; hovered keeps its value from the press until
            // the release looks again.
            if (touchPointer.down) touchPointer.data.position = first.position;
            break;
        case FingerPhase::Ended:
            Release(touchPointer, first.position, true);
            break;
        case FingerPhase::Canceled:
            Release(touchPointer, first.position, false);
            break;
    }
}

// Null goes in and comes out as null. A disabled Button does not stop the climb, so the press
// passes to a parent; one that is merely not interactable does stop it, and Release then withholds
// the click.
SceneObject* PointerDispatcher::PressTarget(SceneObject* widget) {
    for (Transform* t = widget ? &widget->transform() : nullptr; t; t = t->parent()) {
        SceneObject& object = t->sceneObject();
        for (const auto& component : object.allComponents()) {
            if (!component->isActiveAndEnabled()) continue;
            if (dynamic_cast<const Button*>(component.get()) || dynamic_cast<const PointerHandler*>(component.get())) {
                return &object;
            }
        }
    }
    return nullptr;
}

// The data is complete and the pointer down before a handler runs. A press that finds no target
// still counts as down, with pointerPress empty, so its release notifies nobody and clicks
// nothing.
void PointerDispatcher::Press(Pointer& pointer, int pointerId, glm::vec2 position) {
    Graphic* hit = Raycast(position);
    SceneObject* target = PressTarget(hit ? &hit->sceneObject() : nullptr);
    PointerEventData& data = pointer.data;
    data.pointerId = pointerId;
    data.position = position;
    data.pressPosition = position;
    data.hovered = hit ? Ref<SceneObject>(hit->sceneObject()) : Ref<SceneObject>();
    data.pointerPress = target ? Ref<SceneObject>(*target) : Ref<SceneObject>();
    pointer.down = true;
    if (target) Notify(*target, &Component::OnPointerDown, data);
}

void PointerDispatcher::Release(Pointer& pointer, glm::vec2 position, bool mayClick) {
    if (!pointer.down) return;
    // Cleared before the handlers run, so a further Release of this pointer returns at the test
    // above.
    pointer.down = false;
    PointerEventData& data = pointer.data;
    // Where the release lands is decided before anyone is told, as the press was.
    Graphic* hit = Raycast(position);
    SceneObject* over = PressTarget(hit ? &hit->sceneObject() : nullptr);
    data.position = position;
    data.hovered = hit ? Ref<SceneObject>(hit->sceneObject()) : Ref<SceneObject>();
    // A copy, because pointerPress must stay set while the up handlers read the data, is reset
    // after them, and the click test still needs the object.
    const Ref<SceneObject> pressed = data.pointerPress;
    if (pressed) Notify(*pressed, &Component::OnPointerUp, data);
    data.pointerPress.Reset();
    SceneObject* target = pressed.get();  // the up handlers may have destroyed it
    // The object in over was found before the up handlers ran, so it is only compared, never
    // dereferenced.
    if (!mayClick || !target || target != over || !target->activeInHierarchy()) return;
    if (Button* button = target->GetComponent<Button>(); button && button->isActiveAndEnabled() && button->interactable) {
        button->Click();
    }
}

// Works from a snapshot of references, since a hook may change the object's component list. Each
// entry is tested again just before its call: a component destroyed or disabled by an earlier hook
// is passed over, and one added meanwhile is not told.
void PointerDispatcher::Notify(SceneObject& object, Hook hook, const PointerEventData& data) {
    notified.clear();
    for (const auto& component : object.allComponents()) notified.emplace_back(component.get());
    for (const Ref<Component>& ref : notified) {
        Component* component = ref.get();
        if (component && component->isActiveAndEnabled()) (component->*hook)(data);
    }
    notified.clear();
}

}  // namespace engine
