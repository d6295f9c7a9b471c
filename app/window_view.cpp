#include "app/window_view.h"

#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

#include <iostream>
#include <string_view>

namespace app {

WindowView::WindowView(engine::World& world, engine::Window& window, engine::Renderer& renderer)
    : world(world), window(window), renderer(renderer), viewport(window.drawableSize()) {
    Resized();
    world.SetRenderer([this] { this->renderer.Draw(this->world, viewport); });
}

WindowView::~WindowView() { world.SetRenderer({}); }

void WindowView::Resized() {
    viewport = window.drawableSize();
    world.SetScreenSize(window.gameScreen());
}

void WindowView::Present() {
    window.Swap();
    window.ApplyDevice(world.device());
}

bool WindowView::WriteScreenshot(const std::string& file) const {
    // Drawn into the back buffer and read before anything swaps it away.
    renderer.Draw(world, viewport);
    const engine::Texture frame = renderer.ReadFrame(viewport);
    std::string error;
    if (!frame.SavePng(file, error)) {
        // The texture's message names the file itself; here the option leads and the file is named once.
        std::string_view reason = error;
        const std::string named = "'" + file + "': ";
        if (reason.starts_with(named)) reason.remove_prefix(named.size());
        if (reason.starts_with("cannot write: ")) reason.remove_prefix(std::string_view("cannot write: ").size());
        std::cerr << "coaster: --screenshot: cannot write '" << file << "': " << reason << '\n';
        return false;
    }
    return true;
}

engine::RenderCounts WindowView::counts() const { return renderer.counts(); }

}  // namespace app
