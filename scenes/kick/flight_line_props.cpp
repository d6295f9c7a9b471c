/*
 * Places each line's hidden crates once, on the arc its faller is about to fly. AddFlightLine
 * builds them inactive; FixedUpdate waits until the faller has both gravity and speed, then Place
 * works out the landing time and spreads the crates between FirstShare and LastShare of it.
 */
#include "scenes/kick/flight_line_props.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "scenes/kick/ground.h"

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cmath>

namespace scenes {

namespace {

// Below this speed a faller is not yet kicked.
constexpr float KickedSpeed = 1;

constexpr std::array<glm::vec4, 4> Colours{glm::vec4{0.95f, 0.45f, 0.2f, 1}, glm::vec4{0.25f, 0.6f, 0.95f, 1},
                                           glm::vec4{0.95f, 0.8f, 0.2f, 1}, glm::vec4{0.55f, 0.3f, 0.85f, 1}};

}  // namespace

void FlightLineProps::FixedUpdate() {
    for (Line& line : Lines) {
        if (line.placed || !line.Faller || !line.Faller->useGravity()) continue;
        if (glm::length(line.Faller->velocity()) < KickedSpeed) continue;
        Place(line);
    }
}

void FlightLineProps::Place(Line& line) {
    // Set before the early returns below, so a line with no usable arc is not tried again in later
    // steps.
    line.placed = true;
    const glm::vec3 from = line.Faller->transform().position();
    const glm::vec3 velocity = line.Faller->velocity();
    const float g = -world().service<engine::PhysicsWorld>().gravity().y;
    if (g <= 0 || line.Props.empty()) return;
    // When the arc comes down to the landing height: the later root of from.y + vy t - g t^2 / 2 = LandingHeight.
    const float rise = from.y - LandingHeight;
    // With g 10, velocity.y 10 and rise 15 this is (10 + 20) / 10 = 3 s. The max keeps the root
    // real when the arc never gets up to the landing height.
    const float flight = (velocity.y + std::sqrt(std::max(0.0f, velocity.y * velocity.y + 2 * g * rise))) / g;
    if (!(flight > 0)) return;
    const float count = static_cast<float>(line.Props.size());
    for (std::size_t i = 0; i < line.Props.size(); ++i) {
        // Six crates at the default shares stand at 0.45, 0.554 and so on up to 0.97 of the time;
        // a single one takes LastShare, which also avoids a division by zero.
        const float share = count > 1 ? FirstShare + (LastShare - FirstShare) * static_cast<float>(i) / (count - 1)
                                      : LastShare;
        const float t = flight * share;
        const glm::vec3 at = from + velocity * t + glm::vec3(0, -0.5f * g * t * t, 0);
        if (engine::SceneObject* prop = line.Props[i].get()) {
            prop->transform().SetPosition(at);
            prop->SetActive(true);
        }
    }
}

void AddFlightLine(engine::World& world, FlightLineProps& props, engine::Rigidbody& faller, int count) {
    FlightLineProps::Line line;
    line.Faller = engine::Ref<engine::Rigidbody>(faller);
    for (int i = 0; i < count; ++i) {
        const float side = 1.6f + 0.3f * static_cast<float>(i % 3);
        engine::SceneObject& prop = BuildCrashableProp(world, &props.transform(), {0, -side, 0}, glm::vec3(side),
                                                       Colours[static_cast<std::size_t>(i) % Colours.size()]);
        prop.SetName("FlightCrate");
        prop.SetActive(false);
        line.Props.emplace_back(prop);
    }
    props.Lines.push_back(std::move(line));
}

}  // namespace scenes
