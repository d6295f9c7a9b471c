// One frame in the engine's frame order, with the game clock and the fixed physics step counted in whole ticks.
#pragma once

#include "engine/core/time.h"

#include <cstdint>
#include <functional>

namespace engine {

class World;

class FrameLoop {
public:
    // Fine enough that the fixed step and the common frame rates (24 to 240 a second) are whole numbers of ticks,
    // so fixed frame times never leave a remainder that creeps: 50 frames a second make exactly one step each.
    static constexpr std::int64_t TicksPerSecond = 3'600'000;
    static std::int64_t ToTicks(double seconds);

    explicit FrameLoop(World& world) : world(world) {}
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // One frame of `unscaledDelta` seconds.
    void Frame(float unscaledDelta);
    void SetRenderer(std::function<void()> render) { renderer = std::move(render); }

    Time& time() { return clock; }
    const Time& time() const { return clock; }
    // The game clock in double, so long runs stay exact.
    double now() const { return preciseTime; }
    bool inFrame() const { return inside; }
    std::int64_t physicsSteps() const { return steps; }
    // How far the clock has gone into the next physics step: the accumulator over the step, 0 to below 1.
    float stepFraction() const;

private:
    void FixedStep();

    World& world;
    Time clock;
    double preciseTime = 0;
    std::int64_t accumulator = 0;  // ticks of scaled time not yet stepped
    std::int64_t steps = 0;
    bool inside = false;
    std::function<void()> renderer;
};

}  // namespace engine
