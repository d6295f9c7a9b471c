// What the last drawn frame cost the GPU in calls, for tests and --stats.
#pragma once

namespace engine {

struct RenderCounts {
    int drawCalls = 0;
    int instances = 0;  // shapes, particles and sprites drawn, and UI quads

    RenderCounts& operator+=(const RenderCounts& other) {
        drawCalls += other.drawCalls;
        instances += other.instances;
        return *this;
    }
};

}  // namespace engine
