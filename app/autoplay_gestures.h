// The built-in player's touches for one level, as script commands the script player plays frame by frame.
#pragma once

#include "app/autoplay_choices.h"
#include "app/script.h"
#include "engine/core/random.h"

#include <glm/vec2.hpp>

#include <vector>

namespace app {

// Where the sling drag starts, near the middle of the 1080 x 1920 screen.
inline constexpr glm::vec2 DragStart{540, 900};
inline constexpr glm::vec2 ScreenSize{1080, 1920};

// A sling (or wagon) level from its start: a pause, the drag of `launch` (down, a straight move over 0.3 to
// 0.6 s, a short hold, up), then 2 to 2.8 s for the wagon to reach the road and the taps to count, then taps at
// 3 to 6 a second for 2.5 to 4.5 s around the middle of the screen. A drag that would leave the screen (high frame
// rates need more pixels) starts higher and stops at the screen's edge, as a finger would.
std::vector<ScriptCommand> SlingGestures(const Launch& launch, float frameSeconds, engine::Random& random);

// A kick level from its start (the start button kicks): 1.2 to 2.2 s into the flight, then 3 to 5 taps
// 0.5 to 1 s apart.
std::vector<ScriptCommand> KickGestures(float frameSeconds, engine::Random& random);

}  // namespace app
