/*
 * Feeds a run from the window's SDL events, or from another input source while the window only
 * resizes and closes. Next drains the event queue first and then asks that source, if there is
 * one, for its part of the frame. Time-up and the exit code are passed through to it as well.
 */
#include "app/window_input.h"

#include "app/window_view.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"

#include <SDL2/SDL.h>

namespace app {

WindowInput::WindowInput(engine::Window& window, WindowView& view, engine::World& world, InputSource* touches)
    : window(window), view(view), touches(touches) {
    touchInput.SetWindowId(window.id());
    touchInput.SetScreen(window.pointSize(), world.screenSize());
}

InputSource::Feed WindowInput::Next(float frameSeconds, engine::World& world) {
    // The touch list moves on before this frame's events; a source of its own moves it on itself.
    if (!touches) touchInput.BeginFrame(world.touches());
    // Closing the window wins over the source, which is not asked for this frame.
    if (!PollEvents(world)) return Feed::Stop;
    return touches ? touches->Next(frameSeconds, world) : Feed::Play;
}

void WindowInput::TimeUp() {
    if (touches) touches->TimeUp();
}

int WindowInput::exitCode() const { return touches ? touches->exitCode() : 0; }

bool WindowInput::PollEvents(engine::World& world) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The loop goes on after a quit, so the events queued behind it are still handled.
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == window.id() &&
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            Resized(world);
        }
        if (!touches) touchInput.Handle(event, world.touches());
    }
    return open;
}

void WindowInput::Resized(engine::World& world) {
    view.Resized();
    // The view has handled the resize by now, and the world's screen size is read only after that.
    touchInput.SetScreen(window.pointSize(), world.screenSize());
}

}  // namespace app
