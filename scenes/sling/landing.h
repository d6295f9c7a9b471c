// Where the slingshot game's thrown wagon comes down: the landing field tagged "Ground", the crate walls it
// crashes through on the way, and an untagged floor that catches the crates knocked far off the field.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace scenes {

// The crate walls across the flight line: how many, how far apart, how big their crates and of what colour.
struct CrateWall {
    int count = 8;
    int width = 2;  // crates across the flight line
    float crateSize = 1.15f;
    glm::vec4 color{0.7f, 0.43f, 0.2f, 1};
    float firstAt = 6;  // units beyond the ramp's end
    float lastAt = 66;
    int pattern = 0;      // 0 a full wall, 1 a checkerboard, 2 rows set off by half a crate
    bool chest = false;   // treasure chests of coins where throws come down, from the plain to the hardest
};

// `rampEnd` is the road's last point, where the wagon is thrown from (forward and up, towards world -x). Gives
// the object whose children are the crashable crates.
engine::SceneObject& BuildLanding(engine::World& world, glm::vec3 rampEnd, const CrateWall& wall = {});

}  // namespace scenes
