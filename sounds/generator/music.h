// The two music loops, played by the generator's own mallets, pads and drums: a gentle one for the start page and
// a livelier one for play.
#pragma once

#include "sounds/generator/synth.h"

namespace soundgen {

Buffer MusicStart();
Buffer MusicPlay();

}  // namespace soundgen
