/*
 * Forwards to the other collider, so a handler reaches what it touched, not itself.
 */
#include "engine/physics/collision.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace engine {

SceneObject& Collision::sceneObject() const { return collider.sceneObject(); }
Transform& Collision::transform() const { return collider.transform(); }

}  // namespace engine
