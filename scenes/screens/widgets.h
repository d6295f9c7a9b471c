// Scene content helpers for the screens: widgets placed by their centre in their parent's canvas units.
#pragma once

#include "engine/ui/text.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {
class Button;
class Image;
class SceneObject;
class World;
}  // namespace engine

namespace scenes {

// An empty widget filling its parent's rectangle: pages and overlays.
engine::SceneObject& MakeStretchedWidget(engine::World& world, std::string name, engine::SceneObject& parent);

// An empty widget of `size` whose centre sits `centre` from its parent's centre.
engine::SceneObject& MakeWidget(engine::World& world, std::string name, engine::SceneObject& parent, glm::vec2 centre,
                                glm::vec2 size);

// A plain-colour image widget.
engine::Image& MakeImage(engine::World& world, std::string name, engine::SceneObject& parent, glm::vec2 centre,
                         glm::vec2 size, glm::vec4 color);

struct LabelStyle {
    int fontSize = 48;
    glm::vec4 color{1, 1, 1, 1};
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
};

// A text label; labels never catch the pointer, so a press on one reaches the button it lies on.
engine::Text& MakeLabel(engine::World& world, std::string name, engine::SceneObject& parent, glm::vec2 centre,
                        glm::vec2 size, std::string text, const LabelStyle& style);

// A card's price: a small coin ("PriceCoin") and, beside it, the label the price is written into.
struct PriceTag {
    engine::Image& coin;
    engine::Text& text;
};
PriceTag MakePriceTag(engine::World& world, engine::SceneObject& card, glm::vec2 coinCentre, glm::vec2 textCentre,
                      glm::vec2 textSize, std::string textName);

// A coloured button with its caption as a child label named "<name>Label". Presses on it do not reach the
// game's touch handling (see GuardTouches).
struct ButtonParts {
    engine::Button& button;
    engine::Image& image;
    engine::Text& caption;
};
ButtonParts MakeButton(engine::World& world, std::string name, engine::SceneObject& parent, glm::vec2 centre,
                           glm::vec2 size, glm::vec4 color, std::string caption, int fontSize);

// Keeps presses on this widget away from the game's touch input, and gives touch input back if the widget
// is hidden while it is still pressed.
void GuardTouches(engine::SceneObject& widget);

}  // namespace scenes
