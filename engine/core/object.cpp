#include "engine/core/object.h"

namespace engine {

namespace {
// Cloning runs on the main thread only; the innermost scope is the active one.
CloneScope* activeScope = nullptr;
}  // namespace

CloneScope::CloneScope() : previous(activeScope) { activeScope = this; }
CloneScope::~CloneScope() { activeScope = previous; }

void CloneScope::Reserve(const Object& original) {
    copies.emplace(original.lifeBlock().get(), std::make_shared<Life>());
}

std::shared_ptr<Life> CloneScope::Mapped(const std::shared_ptr<Life>& original) {
    if (!activeScope || !original) return nullptr;
    const auto it = activeScope->copies.find(original.get());
    return it == activeScope->copies.end() ? nullptr : it->second;
}

Object::Object() : life(std::make_shared<Life>()) { life->object = this; }

Object::Object(const Object& other) {
    life = CloneScope::Mapped(other.life);
    if (!life) life = std::make_shared<Life>();
    life->object = this;
}

Object::~Object() {
    life->alive = false;
    life->object = nullptr;
}

void Object::MarkAlive() { life->alive = true; }

}  // namespace engine
