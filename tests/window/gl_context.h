// A hidden game window with its GL context current, for renderer tests (they run under xvfb-run).
#pragma once

#include "engine/platform/window.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace coaster_test {

class GlContext {
public:
    GlContext() {
        engine::Result<std::unique_ptr<engine::Window>> opened =
            engine::Window::Open(engine::Window::Settings{{540, 960}, "coaster test", true});
        if (!opened) {
            ADD_FAILURE() << opened.error();
            return;
        }
        window = std::move(*opened);
        size = window->drawableSize();
    }

    bool ok() const { return window != nullptr; }
    glm::ivec2 viewport() const { return size; }

private:
    std::unique_ptr<engine::Window> window;
    glm::ivec2 size{0, 0};
};

}  // namespace coaster_test
