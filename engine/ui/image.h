// A UI picture: a sprite (or a plain colour) filling its rect transform, optionally only in part.
#pragma once

#include "engine/ui/graphic.h"

#include <memory>

namespace engine {

class Sprite;  // drawn by the UI renderer; the UI model only holds it

enum class ImageType { Simple, Filled };
// How a Filled image shows its fill amount: a bar along x or y, or a wedge around the centre.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
public:
    // Null draws the plain colour.
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 fills from the left, 1 from the right; vertical: 0 from the bottom, 1 from the top;
    // radial: the quarter (0 bottom, 1 right, 2 top, 3 left) the wedge starts at.
    int fillOrigin = 0;
    bool fillClockwise = true;

    // The visible part of a Filled image, always within 0..1 (a value that is not a number counts as 0).
    float fillAmount() const { return fill; }
    void SetFillAmount(float value);

private:
    float fill = 1;
};

}  // namespace engine
