// Builds small UI scenes for tests: a screen-space canvas of the headless screen and widgets placed in pixels.
#pragma once

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace uitest {

// A root canvas over the whole 1080 x 1920 screen: canvas units are pixels, the origin at the screen's centre.
inline engine::SceneObject& MakeCanvas(engine::World& world, const std::string& name = "Canvas", int sortingOrder = 0) {
    engine::SceneObject& object = world.CreateObject(name);
    object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    object.AddComponent<engine::RectTransform>();
    return object;
}

// A centred-anchor widget whose rectangle is `size` around `centre`, in the parent's canvas units
// (straight screen pixels minus the screen's centre for a child of MakeCanvas).
inline engine::SceneObject& MakeWidget(engine::World& world, const std::string& name, engine::SceneObject& parent,
                                       glm::vec2 centre, glm::vec2 size) {
    engine::SceneObject& object = world.CreateObject(name, &parent.transform());
    auto& rectTransform = object.AddComponent<engine::RectTransform>();
    rectTransform.SetSizeDelta(size);
    rectTransform.SetAnchoredPosition(centre);
    return object;
}

// An image widget placed by its centre in screen pixels on a child of MakeCanvas.
inline engine::SceneObject& MakeImage(engine::World& world, const std::string& name, engine::SceneObject& canvas,
                                      glm::vec2 screenCentre, glm::vec2 size = {200, 100}) {
    engine::SceneObject& object = MakeWidget(world, name, canvas, screenCentre - glm::vec2{540, 960}, size);
    object.AddComponent<engine::Image>();
    return object;
}

inline engine::Button& MakeButton(engine::World& world, const std::string& name, engine::SceneObject& canvas,
                                  glm::vec2 screenCentre, glm::vec2 size = {200, 100}) {
    return MakeImage(world, name, canvas, screenCentre, size).AddComponent<engine::Button>();
}

// Counts the clicks of a button through a run-time listener.
class ClickCounter : public engine::Component {
public:
    int clicks = 0;
    void Watch(engine::Button& button) { button.onClick.Subscribe(this, &ClickCounter::Count); }

private:
    void Count() { ++clicks; }
};

// Writes "OBJECT.down" and "OBJECT.up" into a shared log and keeps the last event data.
class PointerRecorder : public engine::Component, public engine::PointerHandler {
public:
    std::vector<std::string>* log = nullptr;
    engine::PointerEventData last;

protected:
    void OnPointerDown(const engine::PointerEventData& data) override { Note("down", data); }
    void OnPointerUp(const engine::PointerEventData& data) override { Note("up", data); }

private:
    void Note(const char* what, const engine::PointerEventData& data) {
        last = data;
        if (log) log->push_back(name() + "." + what);
    }
};

}  // namespace uitest
