// The window's events as a run's input: the mouse and fingers are the touches, a resize gives the game its new
// screen, closing the window ends the run.
#pragma once

#include "app/input_source.h"
#include "engine/platform/sdl_touch_input.h"

namespace engine {
class Window;
}

namespace app {

class WindowView;

// With `touches` given (a script), that source alone drives the touches and stops the run at its end; the
// window's events still resize and close it.
class WindowInput final : public InputSource {
public:
    WindowInput(engine::Window& window, WindowView& view, engine::World& world, InputSource* touches = nullptr);

    Feed Next(float frameSeconds, engine::World& world) override;
    bool EndsByItself() const override { return true; }
    void TimeUp() override;
    int exitCode() const override;

    const engine::SdlTouchInput& input() const { return touchInput; }

private:
    // False when the window was closed.
    bool PollEvents(engine::World& world);
    void Resized(engine::World& world);

    engine::Window& window;
    WindowView& view;
    InputSource* const touches;
    engine::SdlTouchInput touchInput;
};

}  // namespace app
