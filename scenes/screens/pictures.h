// The screens' pictures, drawn in code: a round gold coin and rounded white button shapes tinted by each button.
#pragma once

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <glm/vec2.hpp>

#include <memory>

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace scenes {

// A gold disc `side` pixels across: a darker rim, a lighter inner ring, a soft top light, an antialiased edge
// and transparent corners. Drawn as it is (its image's colour white).
std::shared_ptr<engine::Texture> MakeCoinTexture(int side = 128);

// A white rounded rectangle of `size` pixels, with a darker lip along its bottom edge, antialiased and
// transparent outside. An image cannot stretch a picture by its middle only, so each button size gets its own
// picture at one pixel per canvas unit: the corners keep their shape.
std::shared_ptr<engine::Texture> MakeButtonTexture(glm::ivec2 size);

// A white pointing hand `side` pixels square, the index finger up (its tip touches the screen at the top
// middle), with a dark outline and transparent around it.
std::shared_ptr<engine::Texture> MakeHandTexture(int side = 192);

// The pictures, made when first asked for and then shared by every widget of every scene the process loads:
// they never change once drawn, so a reload draws none. The component on the tree's root (the canvas) is the
// scene's way in.
class UiPictures : public engine::Component {
public:
    // The one on the root of `widget`'s tree, added there on first use.
    static UiPictures& Of(engine::SceneObject& widget);

    const std::shared_ptr<engine::Sprite>& Coin();
    const std::shared_ptr<engine::Sprite>& Button(glm::vec2 size);
    const std::shared_ptr<engine::Sprite>& Hand();
};

// Shows the image as the round coin, in the picture's own colours.
void ShowCoin(engine::Image& image);

}  // namespace scenes
