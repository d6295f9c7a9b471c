// Clicks a UI button by its scene object's name, as the input script's `click NAME` does.
#pragma once

#include "engine/core/result.h"

#include <string_view>

namespace engine {

class World;

// Finds the first active, enabled button (creation order) on an object named `name` and queues a press
// and a release at the centre of its rectangle; the world's next frame plays them through the UI's
// pointer dispatch before its updates, so the button clicks only if a real tap there would click it (a
// covered or non-interactable button does not). Touch input never sees these. Fails when there
// is no such button or it is not on a screen-space canvas.
Result<void> ClickButton(World& world, std::string_view name);

}  // namespace engine
