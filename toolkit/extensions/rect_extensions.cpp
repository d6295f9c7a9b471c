/*
 * Takes two draws from the caller's generator per point, so swapping them would change what a
 * seeded run yields.
 */
#include "toolkit/extensions/rect_extensions.h"

namespace VelkTools::Extentions {

glm::vec2 RectExtensions::GetRandomPointInRect(const engine::Rect& rect, engine::Random& random) {
    const float x = random.Range(rect.xMin(), rect.xMax());
    const float y = random.Range(rect.yMin(), rect.yMax());
    return {x, y};
}

}  // namespace VelkTools::Extentions
