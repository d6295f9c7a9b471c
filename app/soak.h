// The soak input: random touches, clicks on whichever buttons are showing, and scene reloads, for a wall time.
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace app {

// One frame's input at a time, like the script player: Feed moves the touch list on and plays this frame's part
// of the current gesture, or starts a new action when the pause after the last one is over. The same seed plays
// the same actions; how many frames fit in the wall time depends on the machine.
class Soak {
public:
    Soak(double wallSeconds, std::uint64_t seed);

    // Feeds this frame's input into the world (`frameSeconds` of game time pass in the frame that follows).
    // False once the wall time is up: nothing is fed then and the run stops.
    bool Feed(engine::World& world, float frameSeconds);

    int frames() const { return fed; }
    // "soak: F frames, L scene loads, S s of wall time"
    void Report(const engine::World& world, std::ostream& out) const;

private:
    struct Gesture {
        int finger = 0;
        glm::vec2 at{0, 0};
        glm::vec2 to{0, 0};
        float secondsLeft = 0;  // of the move; the finger lifts in the frame after it ends
        bool down = false;
    };

    void StartAction(engine::World& world);
    void PlayGesture(engine::World& world, float frameSeconds);
    // A tap would click it: collects into `showing`, reused from frame to frame.
    void FindShowingButtons(engine::World& world);
    float Uniform(float low, float high);
    glm::vec2 RandomPoint();

    std::chrono::steady_clock::duration length;
    std::chrono::steady_clock::time_point startedAt;
    bool started = false;
    int fed = 0;
    std::mt19937_64 random;
    float pauseLeft = 0;
    Gesture gesture;
    std::vector<const engine::SceneObject*> showing;
};

}  // namespace app
