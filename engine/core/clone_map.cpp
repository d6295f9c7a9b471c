/*
 * Hangs a fresh Life on each original's own life block, so finding a copy needs no search, and
 * takes them off again on destruction.
 */
#include "engine/core/clone_map.h"

namespace engine {

CloneMap::~CloneMap() {
    for (const auto& life : originals) life->copy.reset();
}

void CloneMap::Reserve(const Object& original) {
    const std::shared_ptr<Life>& life = original.lifeBlock();
    // A repeated Reserve keeps the first identity.
    if (life->copy) return;
    life->copy = std::make_shared<Life>();
    originals.push_back(life);
}

Object* CloneMap::CopyOf(const Object& original) const {
    const std::shared_ptr<Life>& copy = original.lifeBlock()->copy;
    return copy ? copy->object : nullptr;
}

}  // namespace engine
