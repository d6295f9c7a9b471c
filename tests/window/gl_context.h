// A hidden SDL window with a GL 3.3 core context current, for renderer tests (they run under xvfb-run).
#pragma once

#include "engine/render/gl.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

namespace coaster_test {

class GlContext {
public:
    explicit GlContext(glm::ivec2 size = {540, 960}) : size(size) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            ADD_FAILURE() << "SDL video: " << SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("coaster test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.x, size.y,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) {
            ADD_FAILURE() << "SDL window: " << SDL_GetError();
            return;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) ADD_FAILURE() << "GL context: " << SDL_GetError();
    }
    ~GlContext() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool ok() const { return context != nullptr; }
    glm::ivec2 viewport() const { return size; }

private:
    glm::ivec2 size;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

}  // namespace coaster_test
