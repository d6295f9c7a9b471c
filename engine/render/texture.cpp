/*
 * Holds a picture's pixels and moves them to and from PNG files, flipping the rows on the way
 * because PNG stores the top row first. A picture made with a painter has no pixels until
 * something needs them: reads go through Paint and writes through Written, which also drops the
 * painter. Code here that touches the pixels of such a picture has to call one of the two first.
 */
#include "engine/render/texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

namespace {

constexpr unsigned char PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Both sides are widened before multiplying, so the product is not computed in int.
std::size_t PixelCount(int width, int height) { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }

// Frees what stb allocated when the scope ends.
struct StbPixels {
    stbi_uc* pixels = nullptr;
    ~StbPixels() { stbi_image_free(pixels); }
};

// Output callback for stb's PNG writer. It appends, so the result is right however many pieces the
// data arrives in.
void AppendBytes(void* context, void* bytes, int size) {
    auto& out = *static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(bytes);
    out.insert(out.end(), begin, begin + size);
}

}  // namespace

// The range is checked before the resize, as a negative side would turn into a huge unsigned
// count.
Texture::Texture(int width, int height, bool mipmaps) : w(width), h(height), mipChain(mipmaps) {
    if (width < 0 || height < 0 || width > MaxSide || height > MaxSide) {
        throw std::invalid_argument("texture size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is outside 0.." + std::to_string(MaxSide));
    }
    data.resize(PixelCount(width, height));
}

// Delegates with a size of 0 x 0 so that no pixels are allocated, then checks and sets the real
// size itself.
Texture::Texture(int width, int height, Painter paint, bool mipmaps) : Texture(0, 0, mipmaps) {
    if (width < 0 || height < 0 || width > MaxSide || height > MaxSide) {
        throw std::invalid_argument("texture size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is outside 0.." + std::to_string(MaxSide));
    }
    w = width;
    h = height;
    painter = std::move(paint);
    changes = 1;
}

void Texture::Paint() const {
    // The painter's own setters come back here through Written; the painting flag makes that call
    // return at once instead of recursing.
    if (!painter || painted || painting) return;
    data.assign(PixelCount(w, h), Color32{});
    // Every texture is made non-const (make_shared); the painter writes through the ordinary setters.
    struct Painting {
        bool& flag;
        explicit Painting(bool& under) : flag(under) { flag = true; }
        ~Painting() { flag = false; }
    };
    {
        // The flag falls at the end of this block even if the painter throws. Then painted stays
        // false, and the next use starts again from transparent black.
        const Painting under(painting);
        painter(const_cast<Texture&>(*this));
    }
    painted = true;
}

// Paints first, so that changing one pixel leaves the rest of the painter's picture in place.
// Dropping the painter afterwards keeps ReleasePaintedPixels from discarding the change. While the
// painter itself is writing it has to stay, as it is still running.
void Texture::Written() {
    Paint();
    if (!painting) painter = nullptr;
}

void Texture::ReleasePaintedPixels() const {
    // While the painter runs, painted is still false, so its pixels cannot be released under it.
    if (!painter || !painted) return;
    painted = false;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    // Pointers to the pixels taken earlier are invalid from here on.
    std::vector<Color32>().swap(data);
}

Color32 Texture::GetPixel(int x, int y) const {
    Paint();
    // Has to precede the clamps, whose upper bound would be -1 for an empty side. In a 4 x 4
    // picture, (9, -2) reads (3, 0), element 3.
    if (data.empty()) return {};
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return data[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    Written();
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    data[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = color;
}

void Texture::SetPixels(std::span<const Color32> pixels) {
    Written();
    // Compared after Written, because the data of a picture not yet painted is empty.
    if (pixels.size() != data.size()) {
        throw std::invalid_argument("SetPixels: " + std::to_string(pixels.size()) + " pixels for a " + std::to_string(w) +
                                    " x " + std::to_string(h) + " texture (" + std::to_string(data.size()) + ")");
    }
    std::copy(pixels.begin(), pixels.end(), data.begin());
}

Result<std::shared_ptr<Texture>> Texture::LoadPng(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        return Failure{"'" + fileName + "': cannot open: " + std::strerror(errno)};
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return Failure{"'" + fileName + "': cannot read: " + std::strerror(errno)};
    }
    // stb also decodes other formats, so the signature is what limits this to PNG. The length test
    // keeps the comparison inside the buffer.
    if (bytes.size() < sizeof PngSignature || !std::equal(std::begin(PngSignature), std::end(PngSignature), bytes.begin())) {
        return Failure{"'" + fileName + "': not a PNG file"};
    }
    // stb takes the length as an int.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        return Failure{"'" + fileName + "': too large for a PNG picture"};
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    StbPixels decoded;
    // The final 4 asks for RGBA whatever the file stores, which the row arithmetic below relies
    // on.
    decoded.pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!decoded.pixels) {
        const char* reason = stbi_failure_reason();
        return Failure{"'" + fileName + "': corrupt PNG: " + (reason ? reason : "cannot be decoded")};
    }
    // Checked here so that an oversized picture comes back as a Failure; the constructor would
    // throw.
    if (width > MaxSide || height > MaxSide) {
        return Failure{"'" + fileName + "': " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels is larger than a texture may be (" + std::to_string(MaxSide) + " a side)"};
    }
    auto texture = std::make_shared<Texture>(width, height);
    // PNG rows run from the top; the texture's from the bottom.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // With 3 rows, y = 0 reads decoded row 2 and y = 2 reads row 0.
        const stbi_uc* row = decoded.pixels + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        Color32* target = texture->data.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const stbi_uc* p = row + static_cast<std::size_t>(x) * 4;
            target[x] = Color32{p[0], p[1], p[2], p[3]};
        }
    }
    return texture;
}

Result<void> Texture::SavePng(const std::string& fileName) const {
    if (w == 0 || h == 0) {
        return Failure{"'" + fileName + "': an empty texture cannot be saved as PNG"};
    }
    // Needed before data.size() is used, as an unpainted picture has no pixels yet.
    Paint();
    std::vector<unsigned char> topFirst(data.size() * 4);
    for (int y = 0; y < h; ++y) {
        const Color32* row = data.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        unsigned char* target = topFirst.data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            target[x * 4 + 0] = row[x].r;
            target[x * 4 + 1] = row[x].g;
            target[x * 4 + 2] = row[x].b;
            target[x * 4 + 3] = row[x].a;
        }
    }
    std::vector<unsigned char> encoded;
    // Encoded in memory before the file is opened, so a failure here leaves an existing file
    // untouched. The last argument is the bytes per row.
    if (!stbi_write_png_to_func(&AppendBytes, &encoded, w, h, 4, topFirst.data(), w * 4)) {
        return Failure{"'" + fileName + "': the PNG could not be encoded"};
    }
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out) {
        return Failure{"cannot write '" + fileName + "': " + std::strerror(errno)};
    }
    out.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
    // Closing flushes what is still buffered, so a full disk may show only now; the stream is
    // tested after it for that reason.
    out.close();
    if (!out) {
        return Failure{"cannot write '" + fileName + "': " + std::strerror(errno)};
    }
    return {};
}

}  // namespace engine
