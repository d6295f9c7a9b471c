#include "ride/passenger_throw.h"

#include "engine/core/math.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr float Ground = 0.25f;  // the field's top
constexpr float Centre = 0.55f;  // the passenger's middle above its feet

struct ThrowCase {
    std::string name;
    glm::vec3 seat;
    glm::vec3 euler;  // of the passenger as it leaves the seat
    float turns;
    glm::vec3 heading;  // along the ground, the way it must go
    float reach;        // how far along it, seat to touchdown
    float drift = 0;    // to its right
};

// A wagon landed nose-down 25 degrees facing -x: its own seats just above the field, a long train's rear ones
// high up; a passenger facing straight down; one tumbling backwards twice.
const ThrowCase Cases[] = {
    {"front seat", {0, 1.16f, 0.4f}, {25, -90, 0}, 1, {-1, 0, 0}, 8},
    {"rear car of ten", {17.6f, 9.4f, -0.4f}, {25, -90, 0}, 2, {-1, 0, 0}, 8 + (9.4f - Ground) - 2},
    {"facing straight down", {0, 3, 0}, {90, -90, 0}, 1, {-1, 0, 0}, 8 + (3 - Ground) - 2},
    {"backwards twice, drifting", {0, 1.5f, 0}, {25, -70, 0}, -2, {-0.9397f, 0, 0.3420f}, 8, 1.5f},
};

class PassengerThrowTest : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(PassengerThrowTest, ForwardAndUpInTheWorldTumblingThenDownOnTheGroundAndAtRest) {
    const ThrowCase& c = GetParam();
    const glm::quat start = engine::Euler(c.euler);
    const PassengerThrow thrown({c.seat, start, Ground, Centre}, {c.turns, 20, c.drift});

    EXPECT_LT(glm::length(thrown.heading() - c.heading), 1e-3f);
    const PassengerPose first = thrown.Flight(0);
    EXPECT_LT(glm::length(first.position - c.seat), 1e-4f) << "it leaves the seat where it is";
    EXPECT_GT(glm::dot(first.rotation, start), 0.9999f);

    // Sampled every 1/120 s: the head and the feet stay above the ground, the middle tops out Rise above the
    // seat's, and the passenger turns head over heels on the way.
    float top = -1e9f;
    float lowest = 1e9f;
    float mostUpsideDown = 1;
    for (int i = 0; i <= 120; ++i) {
        const PassengerPose pose = thrown.Flight(static_cast<float>(i) / 120);
        const glm::vec3 up = pose.rotation * glm::vec3(0, 1, 0);
        const glm::vec3 middle = pose.position + up * Centre;
        top = std::max(top, middle.y);
        lowest = std::min({lowest, pose.position.y, (middle + up * Centre).y});
        mostUpsideDown = std::min(mostUpsideDown, up.y);
    }
    const float seatMiddle = (c.seat + start * glm::vec3(0, Centre, 0)).y;
    EXPECT_NEAR(top, seatMiddle + PassengerThrow::Rise, 0.05f);
    EXPECT_GE(lowest, Ground - 1e-4f);
    EXPECT_LT(mostUpsideDown, -0.9f) << "a full somersault";

    // Down on its feet, facing world -x, the reach further on along the ground.
    const PassengerPose down = thrown.Flight(1);
    const glm::vec3 flatSeat{c.seat.x, Ground, c.seat.z};
    const glm::vec3 right{c.heading.z, 0, -c.heading.x};
    EXPECT_LT(glm::length(down.position - (flatSeat + c.heading * c.reach + right * c.drift)), 1e-3f);
    EXPECT_GT(glm::dot(down.rotation, engine::Euler(0, -90, 0)), 0.9999f);
    EXPECT_LT(glm::length(thrown.Flight(0.999f).position - down.position), 0.05f) << "no jump at the touchdown";

    // A short bounce on, then at rest on the ground.
    for (int i = 0; i <= 60; ++i) EXPECT_GE(thrown.Bounce(static_cast<float>(i) / 60).position.y, Ground - 1e-4f);
    const PassengerPose rest = thrown.Bounce(1);
    EXPECT_LT(glm::length(rest.position - (down.position + c.heading * PassengerThrow::BounceReach)), 1e-3f);
    EXPECT_LT(glm::length(thrown.Bounce(0).position - down.position), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Seats, PassengerThrowTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ThrowCase>& info) {
                             std::string name = info.param.name;
                             const auto other = [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); };
                             std::replace_if(name.begin(), name.end(), other, '_');
                             return name;
                         });

}  // namespace
