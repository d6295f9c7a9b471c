// Which object of a cloned tree became which copy: references into the tree follow it while the copy is made.
#pragma once

#include "engine/core/object.h"

#include <memory>
#include <vector>

namespace engine {

// Made by the cloner for one clone and handed to every component's copy. While it lives, each object of the
// original tree carries the identity reserved for its copy, so a reference copied along with a component
// points at the copy when its target is inside the tree (and stays as it is when outside).
class CloneMap {
public:
    CloneMap() = default;
    ~CloneMap();
    CloneMap(const CloneMap&) = delete;
    CloneMap& operator=(const CloneMap&) = delete;

    // Reserves the identity of the copy of `original` before the copy exists.
    void Reserve(const Object& original);
    // The copy made of `original`, or null when it is outside the tree or was not copied.
    Object* CopyOf(const Object& original) const;

private:
    std::vector<std::shared_ptr<Life>> originals;
};

}  // namespace engine
