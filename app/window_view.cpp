/*
 * Ties one world to one window: the constructor hooks a draw callback into the world's frames,
 * Present swaps what that callback drew, and an optional scaler turns reported frame costs into
 * scene scales. World, window and renderer are held by reference, so all three must outlive the
 * view.
 */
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
    // Reads the viewport member at draw time, so a later Resized reaches the next draw without
    // hooking again.
    world.SetRenderer([this] { this->renderer.Draw(this->world, viewport); });
}

// The hook captures this, so it is emptied before the view goes.
WindowView::~WindowView() { world.SetRenderer({}); }

void WindowView::Resized() {
    viewport = window.drawableSize();
    world.SetScreenSize(window.gameScreen());
}

void WindowView::Present() {
    window.Swap();
    window.ApplyDevice(world.device());
}

void WindowView::SetSceneScale(float scale) {
    // Without a scaler FrameCost does nothing, so the fixed scale holds.
    scaler.reset();
    renderer.SetSceneScale(scale);
}

void WindowView::ScaleAutomatically() { scaler.emplace(renderer.sceneScale()); }

void WindowView::FrameCost(std::chrono::nanoseconds cost) {
    if (scaler) renderer.SetSceneScale(scaler->Next(cost));
}

float WindowView::sceneScale() const { return renderer.sceneScale(); }

bool WindowView::WriteScreenshot(const std::string& file) const {
    // Drawn into the back buffer and read before anything swaps it away.
    renderer.Draw(world, viewport);
    const engine::Texture frame = renderer.ReadFrame(viewport);
    const engine::Result<void> saved = frame.SavePng(file);
    // The texture's message names the file itself.
    if (!saved) std::cerr << "coaster: --screenshot: " << saved.error() << '\n';
    return saved.ok();
}

engine::RenderCounts WindowView::counts() const { return renderer.counts(); }

}  // namespace app
