/*
 * Keeps one GL texture per live picture in a list of slots that is searched linearly. Slot finds
 * or claims an entry and calls Upload when the picture is new or its version has moved on; slots
 * of pictures that are gone are reused, so the list does not shrink.
 */
#include "engine/render/sprite_textures.h"

namespace engine {

std::size_t SpriteTextures::Slot(const std::shared_ptr<Texture>& texture) {
    // The list's size stands for no free slot found yet.
    std::size_t free = entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = entries[i];
        // Expiry is tested before the address, since a new picture may be allocated where a dead
        // one was.
        if (entry.source.expired()) {
            if (free == entries.size()) free = i;
            continue;
        }
        // A live picture at the same address is the same picture.
        if (entry.key != texture.get()) continue;
        if (entry.version != texture->version()) Upload(*texture, entry);
        return i;
    }
    if (free == entries.size()) entries.emplace_back();
    Entry& entry = entries[free];
    entry.source = texture;
    entry.key = texture.get();
    // A reused slot keeps its GL texture and only gets new contents.
    if (!entry.copy) entry.copy = MakeTexture();
    Upload(*texture, entry);
    return free;
}

void SpriteTextures::Upload(const Texture& texture, Entry& entry) {
    glBindTexture(GL_TEXTURE_2D, entry.copy.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Both keep rows bottom first.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    const bool mipmaps = texture.mipmaps() && texture.width() > 0 && texture.height() > 0;
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Read after pixels(), which may run a painter that calls Apply.
    entry.version = texture.version();
}

}  // namespace engine
