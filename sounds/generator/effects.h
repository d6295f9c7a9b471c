// The game's effects, one function each: short, soft-edged tones and filtered noise in one toy-like style.
#pragma once

#include "sounds/generator/synth.h"

namespace soundgen {

Buffer Button();
Buffer SlingStretch();
Buffer SlingRelease();
Buffer Whoosh();
Buffer Wheels();
Buffer Boost();
Buffer Cheer();
Buffer Scream();
Buffer CrateHit(int variant);
Buffer CoinPop();
Buffer CoinArrive();
Buffer Thud();
Buffer Win();
Buffer Lose();
Buffer Purchase();
Buffer Kick();
Buffer Bounce();
Buffer Chain();
Buffer Rush();

// A struck bar (marimba-like): the note's sine with a quickly fading fourth partial; shared with the music.
Buffer Mallet(float frequency, float seconds, float decay);

}  // namespace soundgen
