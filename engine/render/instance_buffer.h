// A GL buffer of per-instance data that lives as long as the renderer: sized once, doubled when a frame
// outgrows it, and refilled in place every frame.
#pragma once

#include "engine/render/gl_handles.h"

#include <cstddef>
#include <span>

namespace engine {

// One per-instance float attribute: its shader location, how many floats, and where in an instance it starts.
struct InstanceAttribute {
    GLuint location;
    GLint components;
    std::size_t offset;
};

// Makes the bound vertex array read these attributes once per instance.
void EnableInstanceAttributes(std::span<const InstanceAttribute> attributes);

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

    // Points the bound vertex array's instance attributes at instance `first` onwards, each instance `stride`
    // bytes (GL ES 3.0 has no base instance, so a draw of a later range re-points them).
    void PointAttributes(std::span<const InstanceAttribute> attributes, std::size_t stride, std::size_t first) const;

    GLuint id() const { return buffer.get(); }
    std::size_t capacity() const { return capacityBytes; }

private:
    GlBuffer buffer;
    std::size_t capacityBytes;
};

}  // namespace engine
