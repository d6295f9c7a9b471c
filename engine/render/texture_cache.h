// The GL copies of the pictures sprites and UI images show: uploaded once, again when a texture changes, freed when it dies.
#pragma once

#include "engine/render/gl_handles.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Texels go up premultiplied by their alpha, so filtering never darkens a transparent edge. An entry holds
// only a weak pointer (the picture's owner decides its life): a texture that dies is dropped at the next Sweep, and a new texture made at the same
// address is never mistaken for it.
class TextureCache {
public:
    // The GL name of `texture`, uploading it first when it is new or its version changed. Needs a current context.
    GLuint Get(const std::shared_ptr<Texture>& texture);
    // Frees the copies of textures that died.
    void Sweep();
    std::size_t size() const { return entries.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> source;
        GlTexture gl;
        std::uint64_t version = 0;
    };
    void Upload(Entry& entry, const Texture& texture);

    std::vector<Entry> entries;
};

}  // namespace engine
