// Owning handles of GL objects: each deletes its object when it goes, and moves but never copies.
#pragma once

#include "engine/render/gl.h"

#include <utility>

namespace engine {

// `Delete` frees one name of the object kind; a handle of 0 owns nothing.
template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint name) : id(name) {}
    ~GlHandle() { Reset(); }
    // The source is left at 0, so its destructor deletes nothing and one handle at a time owns the
    // name.
    GlHandle(GlHandle&& other) noexcept : id(std::exchange(other.id, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this check a self-move would delete the object and leave the handle empty.
        if (this != &other) {
            Reset();
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint get() const { return id; }
    explicit operator bool() const { return id != 0; }
    // Needs the GL context current when a name is held, and so does the destructor. Setting the id
    // to 0 makes a second call do nothing.
    void Reset() {
        if (id != 0) Delete(id);
        id = 0;
    }

private:
    GLuint id = 0;
};

namespace gl_delete {
// GL's own calls take a count and an array, so these wrappers give the template a plain function
// of one name.
inline void Buffer(GLuint id) { glDeleteBuffers(1, &id); }
inline void VertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
inline void Texture(GLuint id) { glDeleteTextures(1, &id); }
inline void Framebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
inline void Program(GLuint id) { glDeleteProgram(id); }
}  // namespace gl_delete

using GlBuffer = GlHandle<gl_delete::Buffer>;
using GlVertexArray = GlHandle<gl_delete::VertexArray>;
using GlTexture = GlHandle<gl_delete::Texture>;
using GlFramebuffer = GlHandle<gl_delete::Framebuffer>;
using GlProgramHandle = GlHandle<gl_delete::Program>;

// glGenBuffers only reserves a name; the buffer itself comes into being when the name is first
// bound.
inline GlBuffer MakeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return GlBuffer(id);
}
inline GlVertexArray MakeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return GlVertexArray(id);
}
inline GlTexture MakeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return GlTexture(id);
}
inline GlFramebuffer MakeFramebuffer() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return GlFramebuffer(id);
}

}  // namespace engine
