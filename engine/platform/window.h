// The game's window: a portrait SDL window with a GL context, its sizes, buffer swaps and the screen's sleep setting.
#pragma once

#include "engine/core/device_settings.h"
#include "engine/core/result.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

// The game's screen for a drawable of this many real pixels: always 1920 game pixels tall, as wide as the
// drawable's aspect gives (1080 x 1920 for a 540 x 960 window). A drawable with no height (a minimised
// window) gives the portrait default.
glm::vec2 GameScreenFor(glm::ivec2 drawable);

class Window {
public:
    struct Settings {
        glm::ivec2 size{540, 960};  // in window points; high-DPI screens give more real pixels
        std::string title = "coaster";
        bool hidden = false;  // tests that never show the window
    };

    // Opens SDL's video, the window and a GL 3.3 core context (GL ES 3.0 when the driver offers no desktop GL),
    // and makes the context current. Fails with "cannot open a window: ..." when that is not possible.
    static Result<std::unique_ptr<Window>> Open(const Settings& settings);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window's size in points (SDL's mouse coordinates) and in real pixels (the GL viewport).
    glm::ivec2 pointSize() const;
    glm::ivec2 drawableSize() const;
    // The game's screen in game pixels, for world.SetScreenSize.
    glm::vec2 gameScreen() const { return GameScreenFor(drawableSize()); }
    // SDL's id of the window, as mouse and window events carry it.
    std::uint32_t id() const;
    bool vsync() const { return swapsOnVsync; }
    bool es() const { return esContext; }

    void Swap();
    // The sleep time-out: NeverSleep keeps the screen awake, anything else leaves it to the system. SDL is told
    // only when the choice changes.
    void ApplyDevice(const DeviceSettings& device);

private:
    struct Key {
        explicit Key() = default;
    };

public:
    Window(Key, SDL_Window* window, void* context, bool es, bool vsync);

private:
    SDL_Window* window;
    void* context;  // SDL_GLContext
    bool esContext;
    bool swapsOnVsync;
    std::optional<bool> keptAwake;  // what SDL was last told; empty before the first ApplyDevice
};

}  // namespace engine
