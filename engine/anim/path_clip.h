// Bakes a ride along a road into a clip: the object travels the path at a steady speed, facing the way it goes.
#pragma once

#include "engine/anim/animation_clip.h"

#include <string>

namespace engine {

class BezierPath;

// One pose every `spacing` units of road (and one at the very end), timed for `speed` units per second.
// Positions and rotations are those of the path (world space), so the animated object should have no parent
// that moves. A degenerate path or speed gives a one-pose clip of length 0.
AnimationClip BakeClipFromPath(const BezierPath& path, float speed, float spacing = 0.5f, std::string target = "");

}  // namespace engine
