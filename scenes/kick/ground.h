// The ground of the kick-and-fall scene, tagged "Ground", and the crashable props spread along it.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class SceneObject;
class Transform;
class World;
}  // namespace engine

namespace scenes {

// Where the ground begins behind the kicker; it runs from here along -z for GroundLength.
inline constexpr float GroundStartZ = 60;
inline constexpr float GroundLength = 4000;
// The field the fallers fly over: this wide, centred between their flight lines.
inline constexpr float GroundWidth = 80;
inline constexpr float GroundMiddleX = 2;

// A static box whose top is at y = 0, in a meadow that reaches the horizon (no colliders).
engine::SceneObject& BuildKickGround(engine::World& world);

// One crashable prop standing on the ground at `groundPoint` (world space; `parent` sits at the origin):
// a kinematic body, a trigger box tagged "CrashableObjects", a CrashableObject and its shape.
engine::SceneObject& BuildCrashableProp(engine::World& world, engine::Transform* parent, glm::vec3 groundPoint,
                                        glm::vec3 size, glm::vec4 colour);

// Rows of props along the flight lines of both fallers, from `fromZ` along -z, under "CrashableProps".
engine::SceneObject& BuildCrashableProps(engine::World& world, float fromZ);

}  // namespace scenes
