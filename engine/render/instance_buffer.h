// A GL buffer of per-instance data that lives as long as the renderer: sized once, doubled when a frame
// outgrows it, and refilled in place every frame.
#pragma once

#include "engine/render/gl_handles.h"

#include <cstddef>
#include <span>

namespace engine {

class InstanceBuffer {
public:
    // Needs a current GL context; `initialBytes` is the first capacity.
    explicit InstanceBuffer(std::size_t initialBytes);

    // Copies `bytes` to the start of the buffer, growing it first (by doubling) when they do not fit.
    void Upload(std::span<const std::byte> bytes);
    template <class T>
    void Upload(std::span<const T> items) {
        Upload(std::as_bytes(items));
    }

    GLuint id() const { return buffer.get(); }
    std::size_t capacity() const { return capacityBytes; }

private:
    GlBuffer buffer;
    std::size_t capacityBytes;
};

}  // namespace engine
