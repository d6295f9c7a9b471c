// The window module's entry point: opens SDL's window and hands out its renderer, sound device and input.
#include "app/window_input.h"
#include "app/window_session.h"
#include "app/window_view.h"
#include "engine/platform/audio_device.h"
#include "engine/platform/window.h"
#include "engine/render/program_cache.h"
#include "engine/render/renderer.h"

#include <future>

namespace app {

namespace {

class ModuleWindowRun final : public WindowRun {
public:
    ModuleWindowRun(engine::World& world, engine::Window& window, engine::Renderer& renderer, InputSource* touches)
        : view(world, window, renderer), windowInput(window, view, world, touches) {}

    InputSource& input() override { return windowInput; }
    void SetSceneScale(float scale) override { view.SetSceneScale(scale); }
    void ScaleAutomatically() override { view.ScaleAutomatically(); }
    void Present() override { view.Present(); }
    void FrameCost(std::chrono::nanoseconds cost) override { view.FrameCost(cost); }
    float sceneScale() const override { return view.sceneScale(); }
    bool WriteScreenshot(const std::string& file) const override { return view.WriteScreenshot(file); }
    engine::RenderCounts counts() const override { return view.counts(); }

private:
    WindowView view;
    WindowInput windowInput;
};

class ModuleWindowSession final : public WindowSession {
public:
    ModuleWindowSession(std::unique_ptr<engine::Window> window, std::future<engine::Result<engine::GlyphAtlas>> atlas)
        : window(std::move(window)), atlas(std::move(atlas)) {}

    // The shader programs come from the user's cache when an earlier run kept them.
    engine::Result<void> StartRenderer() override {
        return renderer.Init(atlas.get(), engine::ProgramCache(engine::UserProgramCacheFolder()));
    }
    engine::Result<std::unique_ptr<engine::AudioDevice>> OpenAudio(engine::AudioMixer& mixer) override {
        return engine::AudioDevice::Open(mixer);
    }
    std::unique_ptr<WindowRun> Attach(engine::World& world, InputSource* touches) override {
        return std::make_unique<ModuleWindowRun>(world, *window, renderer, touches);
    }

private:
    std::unique_ptr<engine::Window> window;
    std::future<engine::Result<engine::GlyphAtlas>> atlas;
    // Its GL objects go while the window's context still exists: declared after the window.
    engine::Renderer renderer;
};

class Module final : public WindowModule {
public:
    engine::Result<std::unique_ptr<WindowSession>> Open(glm::ivec2 size) const override {
        // The font's atlas is baked on the side while SDL and the GL driver start: it needs no context.
        std::future<engine::Result<engine::GlyphAtlas>> atlas =
            std::async(std::launch::async, [] { return engine::GlyphAtlas::Bake(engine::FontFile()); });
        engine::Window::Settings settings;
        settings.size = size;
        engine::Result<std::unique_ptr<engine::Window>> opened = engine::Window::Open(settings);
        if (!opened) return engine::Failure{opened.error()};
        return std::unique_ptr<WindowSession>(
            std::make_unique<ModuleWindowSession>(std::move(*opened), std::move(atlas)));
    }
};

}  // namespace

}  // namespace app

extern "C" const app::WindowModule* coaster_window_module() {
    static const app::Module module;
    return &module;
}
