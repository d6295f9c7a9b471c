#include "scenes/kick/distance_marks.h"

#include "engine/core/world.h"
#include "scenes/kick/ground.h"
#include "scenes/shared/shapes.h"

#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace scenes {

namespace {

// Painted numbers, read from behind the player (looking along -z): the digit's right is -x, its up -z.
constexpr float DigitWidth = 2.4f;
constexpr float DigitHeight = 4;
constexpr float Stroke = 0.55f;
constexpr float DigitGap = 1.1f;
constexpr float PaintLift = 0.02f;  // over the field, clear of its top
constexpr int NumbersKept = 6;
// Lines this far behind the player still get their number: the camera looks on from behind.
constexpr float NumbersBehind = 30;
constexpr glm::vec4 Paint{0.97f, 0.97f, 0.95f, 1};
// The line runs across the field this far before its number (towards the start).
constexpr float LineAhead = DigitHeight / 2 + 1.5f;

// Segments a to g: top, top right, bottom right, bottom, bottom left, top left, middle.
struct Segment {
    glm::vec2 at;
    bool across;
};
constexpr std::array<Segment, KickDistanceMarks::Segments> Layout{{
    {{0, DigitHeight / 2}, true},
    {{DigitWidth / 2, DigitHeight / 4}, false},
    {{DigitWidth / 2, -DigitHeight / 4}, false},
    {{0, -DigitHeight / 2}, true},
    {{-DigitWidth / 2, -DigitHeight / 4}, false},
    {{-DigitWidth / 2, DigitHeight / 4}, false},
    {{0, 0}, true},
}};
// Which segments light for each digit, a in the lowest bit.
constexpr std::array<unsigned, 10> Lit{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

}  // namespace

void KickDistanceMarks::Start() { LateUpdate(); }

void KickDistanceMarks::LateUpdate() {
    if (!Target || Numbers.empty()) return;
    const float behind = StartZ - (Target->position().z + NumbersBehind);
    const int first = std::max(1, static_cast<int>(std::ceil(behind / Every)));
    for (int mark = first; mark < first + static_cast<int>(Numbers.size()); ++mark) {
        Number& number = Numbers[static_cast<std::size_t>(mark) % Numbers.size()];
        if (number.mark != mark) Show(number, mark);
    }
}

void KickDistanceMarks::Show(Number& number, int mark) const {
    number.mark = mark;
    if (!number.root) return;
    number.root->SetPosition({NumbersX, PaintLift, LineZ(mark) - LineAhead});
    int value = mark * static_cast<int>(Every);
    int shown = 0;
    for (int v = value; v > 0 && shown < Digits; v /= 10) ++shown;
    // Digits from the right: the number is centred on the root.
    for (int d = 0; d < Digits; ++d) {
        const bool used = d < shown;
        const unsigned lit = used ? Lit[static_cast<std::size_t>(value % 10)] : 0;
        value /= 10;
        for (int s = 0; s < Segments; ++s) {
            const auto& segment = number.segments[static_cast<std::size_t>(d * Segments + s)];
            if (!segment) continue;
            const bool on = (lit >> s) & 1U;
            if (segment->enabled() != on) segment->SetEnabled(on);
            if (!on) continue;
            const float right = (static_cast<float>(shown - 1) / 2 - static_cast<float>(d)) * (DigitWidth + DigitGap);
            const Segment& shape = Layout[static_cast<std::size_t>(s)];
            segment->transform().SetLocalPosition({-(right + shape.at.x), 0, -shape.at.y});
        }
    }
}

KickDistanceMarks& BuildDistanceMarks(engine::World& world, float startZ, engine::Transform& target) {
    engine::SceneObject& root = world.CreateObject("DistanceMarks");
    auto& marks = root.AddComponent<KickDistanceMarks>();
    marks.Target = engine::Ref<engine::Transform>(target);
    marks.StartZ = startZ;
    for (int n = 0; n < NumbersKept; ++n) {
        engine::SceneObject& number = world.CreateObject("DistanceNumber", &root.transform());
        KickDistanceMarks::Number kept;
        kept.root = engine::Ref<engine::Transform>(number.transform());
        kept.line = engine::Ref<engine::Transform>(
            MakeShape(world, "DistanceLine", &number.transform(),
                      {.size = {GroundWidth, 0.02f, 0.8f}, .color = Paint, .position = {GroundMiddleX - marks.NumbersX, 0, LineAhead}})
                .transform());
        for (std::size_t i = 0; i < kept.segments.size(); ++i) {
            const Segment& segment = Layout[i % Layout.size()];
            const glm::vec3 size =
                segment.across ? glm::vec3{DigitWidth + Stroke, 0.02f, Stroke} : glm::vec3{Stroke, 0.02f, DigitHeight / 2};
            engine::SceneObject& stroke = MakeShape(world, "Stroke", &number.transform(), {.size = size, .color = Paint});
            kept.segments[i] = engine::Ref<engine::ShapeRenderer>(*stroke.GetComponent<engine::ShapeRenderer>());
        }
        marks.Numbers.push_back(kept);
    }
    return marks;
}

}  // namespace scenes
