/*
 * Finds a button by name, converts its rectangle's centre to screen pixels and queues a click
 * there instead of calling the button directly. A failed lookup or conversion returns before
 * anything is queued.
 */
#include "engine/ui/click_button.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Result<void> ClickButton(World& world, std::string_view name) {
    const Button* button = world.service<PointerDispatcher>().FindButton(name);
    if (!button) {
        return Failure{"no active button named '" + std::string(name) + "'"};
    }
    const RectTransform* rectTransform = button->GetComponent<RectTransform>();
    // A button without a rect transform gets an empty centre too, so it ends in the same failure
    // below.
    const std::optional<glm::vec2> centre =
        rectTransform ? rectTransform->LocalToScreenPoint(rectTransform->rect().center()) : std::nullopt;
    if (!centre) {
        return Failure{"the button '" + std::string(name) + "' is not on a screen-space canvas"};
    }
    world.service<PointerDispatcher>().QueueClick(*centre);
    return {};
}

}  // namespace engine
