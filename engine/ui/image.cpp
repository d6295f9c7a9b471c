/*
 * Keeps an image's fill amount within 0 to 1.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

// NaN is caught first because std::clamp would return it unchanged.
void Image::SetFillAmount(float value) { fill = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

}  // namespace engine
