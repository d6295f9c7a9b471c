// Crates floating on the kicked characters' flight lines: at the kick each faller's arc is foreseen from its
// velocity, and its crates are stood along the arc's way down, so a plain flight crashes through them all.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"

#include <vector>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace scenes {

class FlightLineProps : public engine::Component {
public:
    struct Line {
        engine::Ref<engine::Rigidbody> Faller;
        std::vector<engine::Ref<engine::SceneObject>> Props;  // inactive until placed, in flight order
        bool placed = false;
    };
    std::vector<Line> Lines;
    float FirstShare = 0.45f;  // of the arc's time, where its first crate floats (past the top)
    float LastShare = 0.97f;   // and its last, just above the landing
    float LandingHeight = 1;   // the faller's middle when it touches down

protected:
    // Right after the kick's impulse, in the first step the faller flies under gravity.
    void FixedUpdate() override;

private:
    void Place(Line& line);
};

// `count` crates under the props' object (its children) for `faller`'s line, inactive until its kick.
void AddFlightLine(engine::World& world, FlightLineProps& props, engine::Rigidbody& faller, int count);

}  // namespace scenes
