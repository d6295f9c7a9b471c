/*
 * Keeps one premultiplied GL texture for each live source texture. Get scans the entries for the
 * one with the same owner and calls Upload when the entry is new or its recorded version differs
 * from the texture's. Sweep is the other half: an entry outlives its texture until Sweep runs, so
 * the owner has to call it regularly.
 */
#include "engine/render/texture_cache.h"

#include "engine/render/mip_levels.h"

#include <algorithm>

namespace engine {

namespace {

// Compares control blocks, not addresses. An expired weak pointer still holds its control block,
// so a dead entry cannot match a new texture.
bool SameOwner(const std::weak_ptr<Texture>& a, const std::shared_ptr<Texture>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// Adding 127 before dividing rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100, and 255
// at alpha 255 stays 255.
std::uint8_t Premultiplied(std::uint8_t channel, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(channel) * alpha + 127) / 255);
}

}  // namespace

GLuint TextureCache::Get(const std::shared_ptr<Texture>& texture) {
    for (Entry& entry : entries) {
        if (!SameOwner(entry.source, texture)) continue;
        if (entry.version != texture->version()) Upload(entry, *texture);
        return entry.gl.get();
    }
    // The reference holds only until entries grows again; Upload does not touch the vector.
    Entry& entry = entries.emplace_back();
    entry.source = texture;
    entry.gl = MakeTexture();
    Upload(entry, *texture);
    return entry.gl.get();
}

void TextureCache::Upload(Entry& entry, const Texture& texture) {
    // A picture is uploaded once (again only when it changes), so what the upload needs is made for it and let
    // go after: the run keeps no second copy of its pictures.
    const std::vector<Color32>& pixels = texture.pixels();
    std::vector<Color32> scratch(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Color32 p = pixels[i];
        scratch[i] = Color32{Premultiplied(p.r, p.a), Premultiplied(p.g, p.a), Premultiplied(p.b, p.a), p.a};
    }
    glBindTexture(GL_TEXTURE_2D, entry.gl.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The texture's rows run bottom to top, as GL's do.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 scratch.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The choice is made on each upload. Without mip levels the minifying filter must be a plain
    // one, or GL treats the texture as incomplete.
    if (texture.mipmaps() && texture.width() > 0 && texture.height() > 0) {
        std::vector<std::uint8_t> mipScratch;
        UploadMipLevels(reinterpret_cast<const std::uint8_t*>(scratch.data()), texture.width(), texture.height(), 4,
                        GL_RGBA8, GL_RGBA, mipScratch);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    // Recorded after the upload, so the next Get with this version returns the name at once.
    entry.version = texture.version();
    texture.ReleasePaintedPixels();
}

void TextureCache::Sweep() {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& entry) { return entry.source.expired(); }),
                  entries.end());
}

}  // namespace engine
