/*
 * Keeps two vectors of renderer pointers, one for shapes and one for sprites, each sorted by
 * creation order. Adding and removing use the same binary search, so both need the list sorted
 * already. The lists own nothing: erasing an entry drops the pointer and leaves the renderer
 * alone.
 */
#include "engine/render/render_list.h"

#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"

#include <algorithm>

namespace engine {

namespace {

// Creation order only grows, so a binary search by it finds the place of a member (or of a newcomer).
template <class T>
typename std::vector<T*>::iterator Place(std::vector<T*>& list, const T& renderer) {
    return std::lower_bound(list.begin(), list.end(), renderer.creationOrder(),
                            [](const T* member, std::uint64_t order) { return member->creationOrder() < order; });
}

template <class T>
void Insert(std::vector<T*>& list, T& renderer) {
    const auto place = Place(list, renderer);
    // With orders 2, 5 and 9 listed, 5 finds itself and stays single, while 7 goes in before 9.
    if (place != list.end() && *place == &renderer) return;
    list.insert(place, &renderer);
}

template <class T>
void Erase(std::vector<T*>& list, const T& renderer) {
    const auto place = Place(list, renderer);
    // An unlisted renderer's search stops at its successor or at the end, so the pointer must
    // match before anything is erased.
    if (place != list.end() && *place == &renderer) list.erase(place);
}

}  // namespace

void RenderList::Add(ShapeRenderer& renderer) { Insert(shapeList, renderer); }
void RenderList::Remove(ShapeRenderer& renderer) { Erase(shapeList, renderer); }
void RenderList::Add(SpriteRenderer& renderer) { Insert(spriteList, renderer); }
void RenderList::Remove(SpriteRenderer& renderer) { Erase(spriteList, renderer); }

}  // namespace engine
