// The services a world owns beside its scene objects (UI pointer, physics, tweens, animators, render lists),
// made on first use and run at their places in the frame order.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

class TouchState;

// One slot per service, in the order each stage of the frame runs them (tweens before animators).
enum class ServiceSlot : std::size_t { Pointer, Physics, Tweens, Animators, Renderers, Count };

// A service names its slot (`static constexpr ServiceSlot Slot`) and overrides the stages it takes part in.
class WorldService {
public:
    virtual ~WorldService() = default;
    WorldService(const WorldService&) = delete;
    WorldService& operator=(const WorldService&) = delete;

    // 1. The frame's input, before any per-frame hook.
    virtual void ReadInput(const TouchState&) {}
    // 2. One fixed physics step of `seconds`.
    virtual void Step(float) {}
    // 4. After the frame's routines, `seconds` of scaled game time.
    virtual void Advance(float) {}
    // 2. After the frame's steps: how far the clock has gone into the next one, from 0 to below 1.
    virtual void Blend(float) {}
    // When the world ends, after its scene objects were destroyed and before any service goes.
    virtual void WorldEnding() {}

protected:
    WorldService() = default;
};

class Services {
public:
    template <class T>
    T& Get() {
        static_assert(std::is_base_of_v<WorldService, T>, "a service derives from WorldService");
        std::unique_ptr<WorldService>& slot = slots[static_cast<std::size_t>(T::Slot)];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }

    // Calls `stage` on every service made so far, in slot order.
    template <class F>
    void ForEach(F&& stage) {
        for (const auto& slot : slots) {
            if (slot) stage(*slot);
        }
    }

private:
    std::array<std::unique_ptr<WorldService>, static_cast<std::size_t>(ServiceSlot::Count)> slots;
};

}  // namespace engine
