/*
 * Recycles scene objects through two lists, the templates and the inactive objects waiting for
 * reuse. A request first purges destroyed entries, then removes a fitting object from the waiting
 * list or clones a template, and both routes end in HandOut, which activates the result. Whoever
 * receives an object must give it back through AddObjectToPool, since the pool keeps no record of
 * what is out.
 */
#include "toolkit/pool_manager.h"

#include "engine/core/world.h"
#include "toolkit/extensions/list_extentions.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace VelkTools {

void PoolManager::SetUnits(const Objects& units) {
    // Only the templates change. Objects already pooled stay, and a random request can still
    // return one whose name matches no new template.
    _units.clear();
    _units.insert(_units.end(), units.begin(), units.end());
}

void PoolManager::AddObjectToPool(engine::SceneObject& gameObject) {
    if (!gameObject.IsAlive()) return;
    gameObject.SetActive(false);
    _objectsInPool.emplace_back(gameObject);
}

engine::SceneObject& PoolManager::GetObjectFromPool(int index) {
    // Resolved first, so a bad index throws before the pool is touched.
    const engine::SceneObject& unit = Template(index);
    // Must precede the search, which dereferences every entry to read its name.
    DropDestroyed();
    const auto match = std::find_if(_objectsInPool.begin(), _objectsInPool.end(),
                                    [&unit](const engine::Ref<engine::SceneObject>& pooled) { return pooled->name() == unit.name(); });
    if (match == _objectsInPool.end()) return CloneOf(unit);
    // The object is bound before the erase, because erasing invalidates the iterator.
    engine::SceneObject& found = **match;
    _objectsInPool.erase(match);
    return HandOut(found);
}

engine::SceneObject& PoolManager::GetRandomObjectFromPool() {
    DropDestroyed();
    if (!_objectsInPool.empty()) {
        engine::Random& random = _objectsInPool.front()->world().random();
        engine::SceneObject& chosen = *Extentions::ListExtentions::RandomItem(_objectsInPool, random);
        // The first listing of the chosen object goes: it may have been handed back more than once.
        const auto first = std::find_if(_objectsInPool.begin(), _objectsInPool.end(),
                                        [&chosen](const engine::Ref<engine::SceneObject>& pooled) { return pooled == &chosen; });
        // The search cannot miss, as the chosen object came from this same list.
        _objectsInPool.erase(first);
        return HandOut(chosen);
    }
    if (_units.empty()) {
        throw std::out_of_range("PoolManager::GetRandomObjectFromPool: the pool is empty and there are no templates");
    }
    // Any live template's world serves for the draw; the drawn one must be alive itself.
    const auto live = std::find_if(_units.begin(), _units.end(), [](const auto& unit) { return static_cast<bool>(unit); });
    if (live == _units.end()) throw std::logic_error("PoolManager::GetRandomObjectFromPool: every template was destroyed");
    const int index = (*live)->world().random().Range(0, GetObjectCount());
    return CloneOf(Template(index));
}

void PoolManager::ClearPool() {
    for (const engine::Ref<engine::SceneObject>& pooled : _objectsInPool) {
        if (engine::SceneObject* object = pooled.get()) object->world().Destroy(*object);
    }
    _objectsInPool.clear();
}

int PoolManager::GetObjectCount() const { return static_cast<int>(_units.size()); }

engine::SceneObject& PoolManager::Template(int index) const {
    // The negative test comes before the cast, which would turn -1 into a huge unsigned value.
    if (index < 0 || static_cast<std::size_t>(index) >= _units.size()) {
        throw std::out_of_range("PoolManager: template index " + std::to_string(index) + " is out of range for " +
                                std::to_string(_units.size()) + " templates");
    }
    engine::SceneObject* unit = _units[static_cast<std::size_t>(index)].get();
    if (!unit) throw std::logic_error("PoolManager: template " + std::to_string(index) + " was destroyed");
    return *unit;
}

engine::SceneObject& PoolManager::CloneOf(const engine::SceneObject& unit) {
    const engine::Transform& pose = unit.transform();
    engine::SceneObject& clone = unit.world().Clone(unit, pose.position(), pose.rotation());
    // Name matching depends on this: once handed back, the clone is found again only under its
    // template's name.
    clone.SetName(unit.name());
    return HandOut(clone);
}

engine::SceneObject& PoolManager::HandOut(engine::SceneObject& object) {
    // Clones pass through here too, so an inactive template still yields an active object.
    object.SetActive(true);
    return object;
}

void PoolManager::DropDestroyed() {
    std::erase_if(_objectsInPool, [](const engine::Ref<engine::SceneObject>& pooled) { return !pooled; });
}

}  // namespace VelkTools
