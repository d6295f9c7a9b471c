// The kick game's distance marks: a white line across the field every 50 units from the fallers' start, with
// the distance painted on the ground beyond it. A few marks are kept round the player and moved ahead as it
// flies, so a flight of any length is marked without an object for every line.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/shape_renderer.h"

#include <array>
#include <vector>

namespace engine {
class World;
}

namespace scenes {

class KickDistanceMarks : public engine::Component {
public:
    static constexpr float Every = 50;
    static constexpr int Digits = 4;
    static constexpr int Segments = 7;

    struct Number {
        engine::Ref<engine::Transform> root;  // the painted number; its line is a child
        engine::Ref<engine::Transform> line;
        std::array<engine::Ref<engine::ShapeRenderer>, Digits * Segments> segments;
        int mark = -1;  // which line it stands at: 1 is the first, Every from the start
    };

    engine::Ref<engine::Transform> Target;  // the player: the numbers keep up with it
    float StartZ = 0;                       // the fallers' start; they fly towards -z
    float NumbersX = 2;                     // between the two flight lines
    std::vector<Number> Numbers;

    // The z of line `mark` (1, 2, ...).
    float LineZ(int mark) const { return StartZ - Every * static_cast<float>(mark); }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Show(Number& number, int mark) const;
};

// The marks from `startZ` on, kept round `target`, under "DistanceMarks".
KickDistanceMarks& BuildDistanceMarks(engine::World& world, float startZ, engine::Transform& target);

}  // namespace scenes
