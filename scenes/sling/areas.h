// The scenery pieces of the slingshot game's row: dormant area templates, each 56 units long towards
// world -x from its own origin and wide enough for the road's turns.
#pragma once

#include "engine/core/object.h"
#include "engine/core/scene_object.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {
class World;
}

namespace scenes {

// Length of one area piece along world -x: the row's slot spacing.
inline constexpr float AreaLength = 56;

// A grass strip with trees, a rocky strip and a fenced meadow. Visual only: the ground the wagons touch is
// the sling's pad and the landing field, never an area.
// `groundTint` multiplies the grounds' colours: each level's own scenery.
std::vector<engine::Ref<engine::SceneObject>> BuildAreaTemplates(engine::World& world, glm::vec4 groundTint = {1, 1, 1, 1});

// What lies around the landing field (centred at `field`, `halfWidth` across the flight line), out to the horizon:
// meadow under everything, rows of trees along the field's sides and beyond its far end, and a ring of far hills.
// Visual only; the object "Horizon" holds it all.
engine::SceneObject& BuildHorizon(engine::World& world, glm::vec3 field, float halfWidth, glm::vec4 groundTint = {1, 1, 1, 1});

}  // namespace scenes
