// The software rasteriser's thread count (Mesa's llvmpipe reads LP_NUM_THREADS when its GL context is made), counted from
// the processors the process may run on.
#pragma once

namespace engine {

// The processors this process may run on (its affinity mask), at least one.
int ProcessorsWeMayUse();

// Threads for a process that may run on `processors` processors: one more. With only one thread per processor,
// a thread that the game's own thread or the display server puts aside holds up the whole frame; the spare one
// takes up its share. Many more cost time where the machine is busy.
int SoftwareRasterThreads(int processors);

// Sets LP_NUM_THREADS for the processors this process may run on, unless the user has set it. Call it before
// the window's GL context is made; other drivers ignore it.
void ChooseSoftwareRasterThreads();

}  // namespace engine
