// A UI text label: a string drawn in the UI font inside its rect transform. A label watched by name (the
// trace's --watch) traces its text while shown, whenever it changes.
#pragma once

#include "engine/ui/graphic.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {

// Where the text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text final : public Graphic {
public:
    std::string text;  // UTF-8
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    // A drop shadow under the glyphs, `shadowOffset` canvas units away, so light text reads over a light
    // background; an alpha of 0 draws none.
    glm::vec4 shadowColor{0, 0, 0, 0};
    glm::vec2 shadowOffset{3, -3};

protected:
    void Awake() override;
    // After the frame's updates, so a text written during the frame is traced once.
    void LateUpdate() override;

private:
    bool watched = false;
    bool traced = false;
    std::string tracedText;
};

}  // namespace engine
