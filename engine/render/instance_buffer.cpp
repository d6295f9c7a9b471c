/*
 * Manages the storage of a per-instance vertex buffer and describes its layout to the bound vertex
 * array. Uploading replaces the contents from byte 0, and the attributes can then be pointed at
 * any instance in it.
 */
#include "engine/render/instance_buffer.h"

#include <algorithm>

namespace engine {

void EnableInstanceAttributes(std::span<const InstanceAttribute> attributes) {
    for (const InstanceAttribute& attribute : attributes) {
        glEnableVertexAttribArray(attribute.location);
        glVertexAttribDivisor(attribute.location, 1);
    }
}

// The floor of 64 bytes matters for growth: doubling a capacity of 0 would never end.
InstanceBuffer::InstanceBuffer(std::size_t initialBytes) : buffer(MakeBuffer()), capacityBytes(std::max<std::size_t>(initialBytes, 64)) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityBytes), nullptr, GL_DYNAMIC_DRAW);
}

void InstanceBuffer::Upload(std::span<const std::byte> bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer.get());
    // 200 bytes against a capacity of 64 grow it to 128, then 256. The old contents are lost,
    // which is fine as the upload starts over.
    if (bytes.size() > capacityBytes) {
        while (capacityBytes < bytes.size()) capacityBytes *= 2;
        // The buffer keeps its name, so vertex arrays pointing at it stay valid.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityBytes), nullptr, GL_DYNAMIC_DRAW);
    }
    if (!bytes.empty()) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes.size()), bytes.data());
}

void InstanceBuffer::PointAttributes(std::span<const InstanceAttribute> attributes, std::size_t stride,
                                     std::size_t first) const {
    // Each attribute pointer records the buffer bound at that moment, so the bind comes first.
    glBindBuffer(GL_ARRAY_BUFFER, buffer.get());
    const std::size_t base = first * stride;
    for (const InstanceAttribute& attribute : attributes) {
        glVertexAttribPointer(attribute.location, attribute.components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(base + attribute.offset));
    }
}

}  // namespace engine
