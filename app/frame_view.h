// Where a window run's frames go after the world's frame: shown, their cost handed to the scene's resolution, the
// last one written as a screenshot. The window module gives one; a headless run has none.
#pragma once

#include "engine/render/render_counts.h"

#include <chrono>
#include <string>

namespace app {

class FrameView {
public:
    FrameView() = default;
    virtual ~FrameView() = default;
    FrameView(const FrameView&) = delete;
    FrameView& operator=(const FrameView&) = delete;

    // After the world's frame (drawn by the world's render hook): shows it and applies the frame's device settings.
    virtual void Present() = 0;
    // What the frame cost, for a scene resolution that follows it.
    virtual void FrameCost(std::chrono::nanoseconds cost) = 0;
    virtual float sceneScale() const = 0;
    // The world as it stands, drawn once more and written as a PNG; false with the message printed.
    virtual bool WriteScreenshot(const std::string& file) const = 0;
    virtual engine::RenderCounts counts() const = 0;
};

}  // namespace app
