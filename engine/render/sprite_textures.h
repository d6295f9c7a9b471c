// The GL copies of the pictures sprites show: uploaded when first drawn and again after the picture's Apply().
#pragma once

#include "engine/render/gl_handles.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class SpriteTextures {
public:
    // A slot for `texture` (stable while the texture lives), uploading its pixels when they are new or were
    // applied since. Needs a current GL context.
    std::size_t Slot(const std::shared_ptr<Texture>& texture);
    GLuint id(std::size_t slot) const { return entries[slot].copy.get(); }
    std::size_t size() const { return entries.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> source;  // the slot is free again once its picture is gone
        const Texture* key = nullptr;
        GlTexture copy;
        std::uint64_t version = 0;
    };
    static void Upload(const Texture& texture, Entry& entry);

    std::vector<Entry> entries;
};

}  // namespace engine
