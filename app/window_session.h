// The window run's SDL and GL half: a module beside the executable (coaster-window.so), loaded only when a run opens
// a window, so that a headless start maps none of the window, GL and sound libraries.
#pragma once

#include "app/frame_view.h"
#include "engine/core/result.h"

#include <glm/vec2.hpp>

#include <future>
#include <memory>

namespace engine {
class AudioDevice;
class AudioMixer;
class World;
}  // namespace engine

namespace app {

class InputSource;

// A window hooked into one world: its frames shown, its events the run's input.
class WindowRun : public FrameView {
public:
    // The window's events around the touches given at Attach (or the window's own mouse and fingers).
    virtual InputSource& input() = 0;
    // The scene's resolution: fixed, or following the frames' cost.
    virtual void SetSceneScale(float scale) = 0;
    virtual void ScaleAutomatically() = 0;
};

// An open window with its GL context and renderer. Lives longer than the world it is attached to.
class WindowSession {
public:
    WindowSession() = default;
    virtual ~WindowSession() = default;
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Builds the renderer's GL objects (shaders, font atlas); fails saying what cannot be built.
    virtual engine::Result<void> StartRenderer() = 0;
    // The live sound device (SDL's audio) playing `mixer`; fails saying why there is none.
    virtual engine::Result<std::unique_ptr<engine::AudioDevice>> OpenAudio(engine::AudioMixer& mixer) = 0;
    // Sets the world's screen to the window's and draws the world's frames; `touches` (a script), when given,
    // drives the touches and ends the run, else the window's mouse and fingers do. Make it before the scene loads
    // and let it go before the world.
    virtual std::unique_ptr<WindowRun> Attach(engine::World& world, InputSource* touches) = 0;
};

// What the module gives: the one entry point the loader looks up.
class WindowModule {
public:
    // Opens a window of `size` points and makes its GL context current; fails with "cannot open a window: ...".
    virtual engine::Result<std::unique_ptr<WindowSession>> Open(glm::ivec2 size) const = 0;

protected:
    ~WindowModule() = default;
};

// The module loading from beside the executable on a thread of its own (mapping the libraries under SDL takes a
// while), started early so the run reads its assets and profile meanwhile. Once loaded it stays until the process
// ends.
class WindowModuleLoad {
public:
    WindowModuleLoad();

    // Waits for the module and opens a window of `size` points with it. Fails with "cannot open a window: ..."
    // naming the module when it cannot be loaded. Once.
    engine::Result<std::unique_ptr<WindowSession>> Open(glm::ivec2 size);

private:
    std::future<engine::Result<const WindowModule*>> loading;
};

}  // namespace app

// The module's entry point, looked up by name.
extern "C" const app::WindowModule* coaster_window_module();
