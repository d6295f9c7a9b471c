// Keeps scene objects for reuse: hands out an inactive pooled copy of a template, or a fresh clone.
#pragma once

#include "engine/core/object.h"
#include "engine/core/scene_object.h"

#include <vector>

namespace VelkTools {

// A plain value owned by whoever needs a pool; it destroys nothing when it goes away. Pooled objects are
// matched to templates by name (exact, case-sensitive), so templates of the same name are interchangeable.
// A bad template index, or a random request with neither pooled objects nor templates, throws
// std::out_of_range. Pooled objects destroyed by others (a scene load) are dropped when met, never handed out.
class PoolManager {
public:
    using Objects = std::vector<engine::Ref<engine::SceneObject>>;

    // The pool keeps its own copy of the list: later changes to `units` do not reach it.
    void SetUnits(const Objects& units);
    // Deactivates the object and appends it; no check for duplicates. A null or destroyed object is ignored.
    void AddObjectToPool(engine::SceneObject& gameObject);
    // The first pooled object named like template `index`, activated; otherwise an active clone of the
    // template (no parent, the template's world position and rotation, the template's name).
    engine::SceneObject& GetObjectFromPool(int index);
    // Any pooled object, uniformly at random, activated; a clone of a random template only when none is pooled.
    engine::SceneObject& GetRandomObjectFromPool();
    // Destroys every pooled object; templates and objects handed out are left alone.
    void ClearPool();
    // The number of templates, not of pooled objects.
    int GetObjectCount() const;

private:
    engine::SceneObject& Template(int index) const;
    static engine::SceneObject& CloneOf(const engine::SceneObject& unit);
    static engine::SceneObject& HandOut(engine::SceneObject& object);
    void DropDestroyed();

    Objects _units;
    Objects _objectsInPool;  // in the order handed back
};

}  // namespace VelkTools
