// The window as a run's output: the world drawn into it every frame and shown, and the screenshot at the end.
#pragma once

#include "app/frame_view.h"
#include "app/scene_scaler.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace engine {
class Renderer;
class Window;
class World;
}  // namespace engine

namespace app {

class WindowView final : public FrameView {
public:
    // Sets the world's screen to the window's and hooks the renderer into the world's frames (until destroyed).
    // Make it before the scene loads, so the scene sees its real screen from the start.
    WindowView(engine::World& world, engine::Window& window, engine::Renderer& renderer);
    ~WindowView() override;

    // The window's drawable size changed: the viewport and the game's screen follow it.
    void Resized();
    void Present() override;
    // The scene's resolution: fixed, or chosen by `scaler` after each frame from the frame's cost.
    void SetSceneScale(float scale);
    void ScaleAutomatically();
    void FrameCost(std::chrono::nanoseconds cost) override;
    float sceneScale() const override;
    bool WriteScreenshot(const std::string& file) const override;
    engine::RenderCounts counts() const override;

private:
    engine::World& world;
    engine::Window& window;
    engine::Renderer& renderer;
    glm::ivec2 viewport;
    std::optional<SceneScaler> scaler;
};

}  // namespace app
