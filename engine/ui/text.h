// A UI text label: a string drawn in the UI font inside its rect transform.
#pragma once

#include "engine/ui/graphic.h"

#include <string>

namespace engine {

// Where the text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    std::string text;  // UTF-8
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
