/*
 * Answers whether a tap on a named button would really reach it, and collects the upgrade offers
 * with that answer attached. IsClickable casts a ray at the button's centre and lets PressTarget
 * climb from the graphic it hits to the object that would take the press; only the button's own
 * object counts. Nothing is clicked or changed here.
 */
#include "app/autoplay_buttons.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "flow/upgrade_button.h"

#include <optional>

namespace app {

namespace {

// The object a press on `widget` goes to, found the way the UI's pointer dispatch finds it.
const engine::SceneObject* PressTarget(const engine::SceneObject* widget) {
    // Climbs from the widget to its ancestors and stops at the nearest taker, so a hit on a label
    // inside a button resolves to the button. A null widget gives null.
    for (const engine::Transform* t = widget ? &widget->transform() : nullptr; t; t = t->parent()) {
        const engine::SceneObject& object = t->sceneObject();
        for (const auto& component : object.allComponents()) {
            // Only active and enabled count, not interactable: a greyed-out button still catches
            // the press and hides what lies behind it.
            if (!component->isActiveAndEnabled()) continue;
            if (dynamic_cast<const engine::Button*>(component.get()) ||
                dynamic_cast<const engine::PointerHandler*>(component.get())) {
                return &object;
            }
        }
    }
    return nullptr;
}

}  // namespace

bool IsClickable(engine::World& world, std::string_view name) {
    const engine::Button* button = world.service<engine::PointerDispatcher>().FindButton(name);
    if (!button || !button->interactable) return false;
    const engine::RectTransform* rect = button->GetComponent<engine::RectTransform>();
    const std::optional<glm::vec2> centre = rect ? rect->LocalToScreenPoint(rect->rect().center()) : std::nullopt;
    if (!centre) return false;
    const glm::vec2 screen = world.screenSize();
    if (centre->x < 0 || centre->y < 0 || centre->x > screen.x || centre->y > screen.y) return false;
    const engine::Graphic* hit = world.service<engine::PointerDispatcher>().Raycast(*centre);
    // A covering panel fails here even without a handler of its own, because the climb then
    // follows the panel's parents and not the button.
    return hit && PressTarget(&hit->sceneObject()) == &button->sceneObject();
}

std::vector<UpgradeOffer> ReadUpgradeOffers(engine::World& world) {
    std::vector<UpgradeOffer> offers;
    for (const std::string_view name : UpgradeButtonNames) {
        const engine::Button* button = world.service<engine::PointerDispatcher>().FindButton(name);
        const UpgradeButton* upgrade = button ? button->GetComponent<UpgradeButton>() : nullptr;
        // The asset is tested before its price is read, since a button may have none assigned.
        if (!upgrade || !upgrade->UpgradeBase) continue;
        // Buttons that cannot be clicked are listed too, marked as such; CheapestAffordable passes
        // over them.
        offers.push_back({std::string(name), upgrade->UpgradeBase->GetCurrentLevelUpAmount(), IsClickable(world, name)});
    }
    return offers;
}

}  // namespace app
