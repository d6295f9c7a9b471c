#include "ride/passenger_throw.h"

#include "engine/core/math.h"
#include "engine/tween/ease.h"

#include <glm/gtc/constants.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Thrown from higher than a seat near the ground, a passenger falls longer and so carries further: one unit
// further for every unit above this height. A long train tilted nose-down holds its rear cars high.
constexpr float UsualSeatHeight = 2;
// The somersault is over a little before the touchdown, so the feet come down first.
constexpr float SpinShare = 0.85f;
// How the passenger faces once down: along world -x, where the range runs.
const glm::quat Upright = engine::Euler(0, -90, 0);

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0, v.z}; }

// The passenger's forward axis laid on the ground; a passenger facing straight up or down goes the way its
// head (or its back) points.
glm::vec3 HeadingOf(glm::quat rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    glm::vec3 flat = Flat(forward);
    if (glm::length(flat) < 1e-3f) {
        const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
        flat = Flat(forward.y < 0 ? up : -up);
    }
    return glm::length(flat) < 1e-3f ? glm::vec3(-1, 0, 0) : glm::normalize(flat);
}

}  // namespace

PassengerThrow::PassengerThrow(const Start& start, const Tumble& tumble)
    : from(start), tumble(tumble), way(HeadingOf(start.rotation)) {
    const float height = start.position.y - start.groundHeight;
    const float reach = Reach + std::max(0.0f, height - UsualSeatHeight);
    const glm::vec3 right{way.z, 0, -way.x};  // the heading turned a quarter clockwise, seen from above
    landing = glm::vec3(start.position.x, start.groundHeight, start.position.z) + way * reach + right * tumble.drift;
    centreStart = start.position + start.rotation * glm::vec3(0, start.centre, 0);

    // The middle's arc, y = start + climb t - gravity t^2 / 2, tops out Rise above the higher end and comes down
    // at landing + centre after T = FlightSeconds. With a = sqrt(top - start) and b = sqrt(top - end), the top
    // comes at T a / (a + b): gravity = 2 ((a + b) / T)^2 and climb = 2 a (a + b) / T.
    const float end = start.groundHeight + start.centre;
    const float top = std::max(centreStart.y, end) + Rise;
    const float a = std::sqrt(top - centreStart.y);
    const float b = std::sqrt(top - end);
    const float pace = (a + b) / FlightSeconds;
    gravity = 2 * pace * pace;
    climb = 2 * a * pace;
}

glm::quat PassengerThrow::SpinAt(float fraction) const {
    const float spin = std::min(1.0f, fraction / SpinShare);
    const float wobble = tumble.wobble * std::sin(glm::pi<float>() * spin);
    return glm::slerp(from.rotation, Upright, spin) * engine::Euler(360 * tumble.turns * spin, 0, wobble);
}

PassengerPose PassengerThrow::Flight(float fraction) const {
    const float t = std::clamp(fraction, 0.0f, 1.0f) * FlightSeconds;
    if (t >= FlightSeconds) return {landing, Upright};
    const glm::vec3 centreEnd = landing + glm::vec3(0, from.centre, 0);
    // Ballistic: steady along the ground, the arc up and down.
    glm::vec3 centre = centreStart + (centreEnd - centreStart) * (t / FlightSeconds);
    centre.y = centreStart.y + climb * t - gravity * t * t / 2;
    const glm::quat rotation = SpinAt(t / FlightSeconds);
    return {centre - rotation * glm::vec3(0, from.centre, 0), rotation};
}

PassengerPose PassengerThrow::Bounce(float fraction) const {
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    const glm::vec3 slide = way * (BounceReach * engine::Evaluate(engine::Ease::OutQuad, f));
    return {landing + slide + glm::vec3(0, BounceHeight * 4 * f * (1 - f), 0), Upright};
}
