// A failed launch, the same for both kinds of wagon: the level is lost a moment after the release.
#pragma once

#include "engine/core/missing_reference.h"
#include "engine/core/routine.h"

#include <string_view>

// A sideways throw ends the level this long after the release, for both kinds of wagon.
inline constexpr float SidewaysFailSeconds = 2;

// Waits `seconds` of game time, then tells the GamePlayManager the level failed; without one, logs `noGamePlay`
// once for `wagon`. Run it as a routine of `wagon`, which owns `missing`.
engine::Routine FailLevelAfter(float seconds, const engine::Component& wagon, engine::MissingReference& missing,
                               std::string_view noGamePlay);
