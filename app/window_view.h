// The window as a run's output: the world drawn into it every frame and shown, and the screenshot at the end.
#pragma once

#include "app/scene_scaler.h"
#include "engine/render/render_counts.h"

#include <glm/vec2.hpp>

#include <chrono>
#include <optional>
#include <string>

namespace engine {
class Renderer;
class Window;
class World;
}  // namespace engine

namespace app {

class WindowView {
public:
    // Sets the world's screen to the window's and hooks the renderer into the world's frames (until destroyed).
    // Make it before the scene loads, so the scene sees its real screen from the start.
    WindowView(engine::World& world, engine::Window& window, engine::Renderer& renderer);
    ~WindowView();
    WindowView(const WindowView&) = delete;
    WindowView& operator=(const WindowView&) = delete;

    // The window's drawable size changed: the viewport and the game's screen follow it.
    void Resized();
    // After the world's frame (drawn by the hook): shows it and applies the frame's device settings.
    void Present();
    // The scene's resolution: fixed, or chosen by `scaler` after each frame from the frame's cost.
    void SetSceneScale(float scale);
    void ScaleAutomatically();
    void FrameCost(std::chrono::nanoseconds cost);
    float sceneScale() const;
    // The world as it stands, drawn once more and written as a PNG; false with the message printed.
    bool WriteScreenshot(const std::string& file) const;
    engine::RenderCounts counts() const;

private:
    engine::World& world;
    engine::Window& window;
    engine::Renderer& renderer;
    glm::ivec2 viewport;
    std::optional<SceneScaler> scaler;
};

}  // namespace app
