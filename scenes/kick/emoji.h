// The emoji shown over the falling player until the kick: a small smiling face drawn in code.
#pragma once

#include "engine/render/sprite.h"

#include <memory>

namespace scenes {

// A 32 x 32 pixel face, one world unit wide, pivot in its centre.
std::shared_ptr<engine::Sprite> MakeSmileSprite();

}  // namespace scenes
