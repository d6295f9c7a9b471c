#include "engine/core/frame_loop.h"

#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::int64_t FrameLoop::ToTicks(double seconds) {
    return std::llround(seconds * static_cast<double>(TicksPerSecond));
}

float FrameLoop::stepFraction() const {
    const std::int64_t step = ToTicks(clock.fixedDeltaTime);
    return step > 0 ? static_cast<float>(static_cast<double>(accumulator) / static_cast<double>(step)) : 0.0f;
}

void FrameLoop::Frame(float unscaledDelta) {
    inside = true;
    ++clock.frameCount;
    clock.unscaledDeltaTime = unscaledDelta;
    clock.unscaledTime += unscaledDelta;
    const float scaled = unscaledDelta * clock.timeScale;
    clock.deltaTime = scaled;
    preciseTime += static_cast<double>(scaled);
    clock.time = static_cast<float>(preciseTime);
    RoutineRunner& routines = world.routines();
    // A routine started anywhere in this frame (a click, a contact) measures its wait from this frame's clock.
    routines.SetNow(clock.frameCount, preciseTime, steps);

    // 1. Input: the touch list was fed before the frame (window events or the script player); the UI sees it
    //    first, so a widget can suspend touch input for this same frame.
    world.services().ForEach([&](WorldService& service) { service.ReadInput(world.touches()); });

    // 2. Physics: as many whole fixed steps as the scaled time allows, capped per frame.
    const std::int64_t step = ToTicks(clock.fixedDeltaTime);
    accumulator = std::min(accumulator + ToTicks(scaled), ToTicks(clock.maximumDeltaTime));
    while (step > 0 && accumulator >= step) {
        accumulator -= step;
        FixedStep();
    }
    clock.deltaTime = scaled;
    // Where moving bodies are drawn this frame: between their last two steps, at the accumulator over the step.
    const float fraction = stepFraction();
    world.services().ForEach([&](WorldService& service) { service.Blend(fraction); });

    // 3. Before the first frame, then every frame.
    world.lifecycle().RunStarts();
    world.lifecycle().RunUpdates();

    // 4. Routines waiting for a frame or for seconds, then tweens, then animators and their events.
    routines.SetNow(clock.frameCount, preciseTime, steps);
    routines.ResumeFrameWaits();
    world.services().ForEach([&](WorldService& service) { service.Advance(scaled); });

    // 5. After-update hooks.
    world.lifecycle().RunLateUpdates();

    // 6. Render (window runs only), moving bodies at their drawn poses.
    if (renderer) renderer();

    // 7. End of frame: due delayed destroys, memory of the dead, then a requested load.
    world.lifecycle().EndOfFrame(preciseTime);
    world.scenes().CarryOutRequested(world);
    inside = false;
}

void FrameLoop::FixedStep() {
    clock.deltaTime = clock.fixedDeltaTime;
    world.lifecycle().RunFixedUpdates();
    RoutineRunner& routines = world.routines();
    // Contacts of this step are delivered inside it: a routine they start waits for the step after it.
    routines.SetNow(clock.frameCount, preciseTime, steps + 1);
    world.services().ForEach([&](WorldService& service) { service.Step(clock.fixedDeltaTime); });
    ++steps;
    routines.SetNow(clock.frameCount, preciseTime, steps);
    routines.ResumePhysicsWaits();
}

}  // namespace engine
