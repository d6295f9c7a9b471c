// Pictures in memory: RGBA8 pixels the game can read and write, loaded from and saved to PNG files.
#pragma once

#include "engine/core/result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// One pixel: red, green, blue, alpha, 0 to 255 each, in this order.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Color32&, const Color32&) = default;
};

// Pixels are kept flat, row by row from the bottom row up, each row left to right: (x, y) is
// element y * width + x, and y = 0 is the bottom of the picture.
class Texture {
public:
    // A side longer than this is refused: no GPU the game runs on takes it, and sizes stay far from overflow.
    static constexpr int MaxSide = 16384;

    // Transparent black. Throws std::invalid_argument for a negative side or one above MaxSide.
    Texture(int width, int height, bool mipmaps = true);
    // A picture that `paint` draws (from transparent black) the first time its pixels are read or written, by the
    // renderer's upload or anyone else: a run without a renderer never pays for drawing it. Counts as applied.
    using Painter = std::function<void(Texture&)>;
    Texture(int width, int height, Painter paint, bool mipmaps = true);

    int width() const { return w; }
    int height() const { return h; }
    bool mipmaps() const { return mipChain; }

    // Outside the picture the nearest edge pixel is read (clamped, as a sampler would); an empty
    // texture reads transparent black.
    Color32 GetPixel(int x, int y) const;
    // Outside the picture nothing is written.
    void SetPixel(int x, int y, Color32 color);
    // A copy of the flat pixels; `pixels()` reads them without copying.
    std::vector<Color32> GetPixels() const {
        Paint();
        return data;
    }
    const std::vector<Color32>& pixels() const {
        Paint();
        return data;
    }
    // Replaces every pixel; throws std::invalid_argument unless exactly width * height are given.
    void SetPixels(std::span<const Color32> pixels);

    // For a picture still exactly as its painter drew it: lets its pixels go (the renderer keeps its own copy) and
    // draws them again when they are next read. Any other texture keeps its pixels.
    void ReleasePaintedPixels() const;

    // Marks the pixels as changed so the renderer uploads them again before the next draw.
    void Apply() { ++changes; }
    // Grows with every Apply; the renderer compares it with what it uploaded last.
    std::uint64_t version() const { return changes; }

    // A PNG file as a texture, or one line naming the file and the fault.
    static Result<std::shared_ptr<Texture>> LoadPng(const std::string& fileName);
    // Writes the texture as an 8-bit RGBA PNG; a failure names the file ("cannot write 'f': why").
    Result<void> SavePng(const std::string& fileName) const;

private:
    void Paint() const;
    // Before a write from outside the painter: the pixels are no longer the painter's alone.
    void Written();

    int w;
    int h;
    bool mipChain;
    std::uint64_t changes = 0;
    // Drawn on first use: the pixels are what the painter makes of them, whenever that happens. Kept until the
    // pixels are written over, so that they can be let go and drawn again.
    mutable Painter painter;
    mutable bool painted = false;   // `data` holds the painter's pixels
    mutable bool painting = false;  // the painter's own writes are under way
    mutable std::vector<Color32> data;
};

}  // namespace engine
