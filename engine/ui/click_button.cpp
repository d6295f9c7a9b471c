#include "engine/ui/click_button.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool ClickButton(World& world, std::string_view name, std::string& error) {
    const Button* button = world.service<PointerDispatcher>().FindButton(name);
    if (!button) {
        error = "no active button named '" + std::string(name) + "'";
        return false;
    }
    const RectTransform* rectTransform = button->GetComponent<RectTransform>();
    const std::optional<glm::vec2> centre =
        rectTransform ? rectTransform->LocalToScreenPoint(rectTransform->rect().center()) : std::nullopt;
    if (!centre) {
        error = "the button '" + std::string(name) + "' is not on a screen-space canvas";
        return false;
    }
    world.service<PointerDispatcher>().QueueClick(*centre);
    return true;
}

}  // namespace engine
