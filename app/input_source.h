// What drives a run's frames: feeds each frame's touches and clicks, and says when the run is over.
#pragma once

namespace engine {
class World;
}

namespace app {

class InputSource {
public:
    enum class Feed { Play, Stop };

    InputSource() = default;
    virtual ~InputSource() = default;
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    // Called once at the start of every frame, before the world's frame: moves the touch list on (exactly once)
    // and feeds this frame's input. Stop: the run ends before this frame; exitCode() says how it went.
    virtual Feed Next(float frameSeconds, engine::World& world) = 0;
    // Whether the source ends the run by itself (a script's end, the last level played, a closed window); a run
    // whose source never does stops after a default time.
    virtual bool EndsByItself() const = 0;
    // --seconds of game time ran out before the source stopped the run.
    virtual void TimeUp() {}
    // 0, or the exit code the source's failure gives the run (its message printed already).
    virtual int exitCode() const { return 0; }
};

// Nobody touches the screen: the touch list moves on and stays empty.
class NoInput final : public InputSource {
public:
    Feed Next(float frameSeconds, engine::World& world) override;
    bool EndsByItself() const override { return false; }
};

}  // namespace app
