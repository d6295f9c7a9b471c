#include "engine/platform/window.h"

#include "engine/platform/raster_threads.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

constexpr float GameScreenHeight = 1920;

// Asks for the context before the window is made: some platforms fix the pixel format with the window.
void RequestContext(bool es) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Video stays initialised only when the window opens; every early return quits it again.
class VideoSubsystem {
public:
    bool Init() {
        initialised = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        return initialised;
    }
    ~VideoSubsystem() {
        if (initialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void Keep() { initialised = false; }

private:
    bool initialised = false;
};

// The game reads no typed text, so X's input method, opened with SDL's video, needs no compose table: given an
// empty one it skips parsing the locale's (some 6,000 lines, 10-20 ms of every start). A table the user names
// is read as before; the variable is gone again once video is up.
class NoComposeTable {
public:
    NoComposeTable() : set(!std::getenv("XCOMPOSEFILE") && setenv("XCOMPOSEFILE", "/dev/null", 0) == 0) {}
    ~NoComposeTable() {
        if (set) unsetenv("XCOMPOSEFILE");
    }
    NoComposeTable(const NoComposeTable&) = delete;
    NoComposeTable& operator=(const NoComposeTable&) = delete;

private:
    bool set;
};

}  // namespace

glm::vec2 GameScreenFor(glm::ivec2 drawable) {
    if (drawable.x <= 0 || drawable.y <= 0) return {1080, GameScreenHeight};
    const float width = std::round(GameScreenHeight * static_cast<float>(drawable.x) / static_cast<float>(drawable.y));
    return {std::max(width, 1.0f), GameScreenHeight};
}

Result<std::unique_ptr<Window>> Window::Open(const Settings& settings) {
    // The mouse is the first touch only on machines without touches: a finger must not also arrive as a click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Only the display the session names is tried: SDL's fall-backs (an offscreen window, a console's KMS) would
    // open a window nobody sees. SDL_VIDEODRIVER, when set, is the user's own choice and wins.
    const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverChosen) {
        std::string drivers;
        if (SDL_getenv("WAYLAND_DISPLAY")) drivers = "wayland";
        if (SDL_getenv("DISPLAY")) drivers += drivers.empty() ? "x11" : ",x11";
        if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    // Before SDL's video loads the GL driver.
    ChooseSoftwareRasterThreads();
    VideoSubsystem video;
    if (const NoComposeTable noCompose; !video.Init()) {
        return Failure{std::string("cannot open a window: ") + SDL_GetError()};
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        return Failure{"cannot open a window: no display (SDL has only its " + driver + " video driver)"};
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool es = false;
    std::string desktopFault;
    for (const bool tryEs : {false, true}) {
        RequestContext(tryEs);
        window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.size.x, settings.size.y, flags);
        if (window) context = SDL_GL_CreateContext(window);
        if (context) {
            es = tryEs;
            break;
        }
        if (!tryEs) desktopFault = SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!context) {
        return Failure{"cannot open a window: no OpenGL 3.3 core context (" + desktopFault +
                       ") and no OpenGL ES 3.0 (" + SDL_GetError() + ")"};
    }
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        Failure failure{std::string("cannot open a window: the GL context cannot be made current: ") + SDL_GetError()};
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        return failure;
    }
    // Drivers without vsync (Xvfb's) say no; the window run's own pacing caps the frame rate then.
    const bool vsync = SDL_GL_SetSwapInterval(1) == 0;
    video.Keep();
    return std::make_unique<Window>(Key{}, window, context, es, vsync);
}

Window::Window(Key, SDL_Window* window, void* context, bool es, bool vsync)
    : window(window), context(context), esContext(es), swapsOnVsync(vsync) {}

Window::~Window() {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::pointSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return {width, height};
}

glm::ivec2 Window::drawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return {width, height};
}

std::uint32_t Window::id() const { return SDL_GetWindowID(window); }

void Window::Swap() { SDL_GL_SwapWindow(window); }

void Window::ApplyDevice(const DeviceSettings& device) {
    const bool awake = device.sleepTimeout == DeviceSettings::NeverSleep;
    if (keptAwake == awake) return;
    keptAwake = awake;
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace engine
