#include "scenes/screens/widgets.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "flow/ui_button_touch_disabler.h"
#include "scenes/screens/button_sound.h"
#include "scenes/screens/pages.h"
#include "scenes/screens/touch_release_guard.h"
#include "scenes/screens/pictures.h"

#include <utility>

namespace scenes {

engine::SceneObject& MakeStretchedWidget(engine::World& world, std::string name, engine::SceneObject& parent) {
    engine::SceneObject& object = world.CreateObject(std::move(name), &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return object;
}

engine::SceneObject& MakeWidget(engine::World& world, std::string name, engine::SceneObject& parent, glm::vec2 centre,
                                glm::vec2 size) {
    engine::SceneObject& object = world.CreateObject(std::move(name), &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(centre);
    return object;
}

engine::Image& MakeImage(engine::World& world, std::string name, engine::SceneObject& parent, glm::vec2 centre,
                         glm::vec2 size, glm::vec4 color) {
    auto& image = MakeWidget(world, std::move(name), parent, centre, size).AddComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Text& MakeLabel(engine::World& world, std::string name, engine::SceneObject& parent, glm::vec2 centre,
                        glm::vec2 size, std::string text, const LabelStyle& style) {
    auto& label = MakeWidget(world, std::move(name), parent, centre, size).AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = style.fontSize;
    label.color = style.color;
    label.alignment = style.alignment;
    // The screens' labels are light and sit over the sky as often as over panels.
    label.shadowColor = {0, 0, 0.1f, 0.35f};
    label.raycastTarget = false;
    return label;
}

ButtonParts MakeButton(engine::World& world, std::string name, engine::SceneObject& parent, glm::vec2 centre,
                       glm::vec2 size, glm::vec4 color, std::string caption, int fontSize) {
    engine::Image& image = MakeImage(world, name, parent, centre, size, color);
    // A rounded shape of the button's own size, tinted by its colour.
    image.sprite = UiPictures::Of(parent).Button(size);
    engine::SceneObject& object = image.sceneObject();
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<ButtonSound>();
    GuardTouches(object);
    LabelStyle style;
    style.fontSize = fontSize;
    engine::Text& label = MakeLabel(world, name + "Label", object, {0, 0}, size, std::move(caption), style);
    return {button, image, label};
}

void GuardTouches(engine::SceneObject& widget) {
    widget.AddComponent<UIButtonTouchDisabler>();
    widget.AddComponent<TouchReleaseGuard>();
}

PriceTag MakePriceTag(engine::World& world, engine::SceneObject& card, glm::vec2 coinCentre, glm::vec2 textCentre,
                      glm::vec2 textSize, std::string textName) {
    engine::Image& coin = MakeImage(world, "PriceCoin", card, coinCentre, {44, 44}, palette::Coin);
    coin.raycastTarget = false;
    ShowCoin(coin);
    LabelStyle price;
    price.fontSize = 44;
    price.alignment = engine::TextAnchor::MiddleLeft;
    return {coin, MakeLabel(world, std::move(textName), card, textCentre, textSize, "", price)};
}

}  // namespace scenes
