// The platform's touch list as a frame sees it: touch count and each touch's phase and screen position.
#pragma once

#include <glm/vec2.hpp>

#include <array>

namespace engine {

// What the platform reports about one touch in the current frame.
enum class FingerPhase { Began, Moved, Stationary, Ended, Canceled };

struct Finger {
    int fingerId = 0;
    FingerPhase phase = FingerPhase::Began;
    glm::vec2 position{0, 0};  // pixels, origin at the bottom-left, y up
};

// Fed once per frame by the window (SDL events) or the script player, read by the touch manager.
// A touch that ended or was cancelled is reported for exactly one frame, then leaves the list.
class TouchState {
public:
    static constexpr int MaxTouches = 10;

    int touchCount() const { return count; }
    const Finger& GetTouch(int index) const { return fingers[static_cast<std::size_t>(index)]; }

    // Moves to the next frame: ended touches leave, began or moved ones become stationary.
    void BeginFrame();

    // Inputs of this frame. Press adds a touch (Began); Move and Release address a touch by id.
    void Press(int fingerId, glm::vec2 position);
    void Move(int fingerId, glm::vec2 position);
    void Release(int fingerId, bool cancelled = false);
    bool IsDown(int fingerId) const;
    void Clear() { count = 0; }

private:
    Finger* Find(int fingerId);
    const Finger* Find(int fingerId) const;

    std::array<Finger, MaxTouches> fingers{};
    int count = 0;
};

}  // namespace engine
