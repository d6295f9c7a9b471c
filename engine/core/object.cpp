/*
 * Ties each object to its shared life block. References read as empty until MarkAlive, and again
 * once the object is destroyed.
 */
#include "engine/core/object.h"

namespace engine {

Object::Object() : life(std::make_shared<Life>()) { life->object = this; }

Object::Object(const Object& other) : life(other.life->copy ? other.life->copy : std::make_shared<Life>()) {
    life->object = this;
}

Object::~Object() {
    life->alive = false;
    life->object = nullptr;
}

void Object::MarkAlive() { life->alive = true; }

}  // namespace engine
