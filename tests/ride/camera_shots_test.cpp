/*
 * Checks three camera calculations on plain numbers, with no world or frames: how far to back off
 * until a set of spheres fits the view, a look rotation without roll, and a smoothing share that
 * does not depend on the frame rate. The fit is verified by a separate measure of the gap between
 * a sphere and the view's side planes, so the test does not repeat the calculation it checks.
 */
#include "ride/camera_shots.h"

#include "engine/core/math.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How far inside the view a sphere is: the least distance from its surface to the four side planes (negative
// when it pokes out), for a camera at `position` turned by `rotation`.
float Clearance(glm::vec3 position, glm::quat rotation, glm::vec3 point, float radius, float halfHeight, float aspect) {
    const glm::vec3 local = glm::inverse(rotation) * (point - position);
    const float halfWidth = halfHeight * aspect;
    // halfWidth and halfHeight are tangents of the half angles, so dividing by the root turns the
    // offset into the true distance to the plane. With halfWidth 0.325 a point 10 straight ahead
    // is 3.25 / 1.051 = 3.09 from either side plane; abs picks the nearer one.
    const float sides = (local.z * halfWidth - std::abs(local.x)) / std::sqrt(1 + halfWidth * halfWidth);
    const float tops = (local.z * halfHeight - std::abs(local.y)) / std::sqrt(1 + halfHeight * halfHeight);
    return std::min(sides, tops) - radius;
}

struct FitCase {
    const char* what;
    std::vector<glm::vec3> points;
    float radius;
    glm::quat rotation;
};

TEST(CameraShotsTest, BackingOffFitsEverySphereWithOneTouchingTheEdge) {
    const float halfHeight = std::tan(glm::radians(30.0f));
    const float aspect = 9.0f / 16;
    const glm::vec3 position{2, 3, -1};
    const FitCase cases[] = {
        {"a row along the view, partly behind the camera", {{2, 3, -10}, {2, 3, 0}, {2, 3, 12}}, 1.5f, {1, 0, 0, 0}},
        {"wide across a portrait view", {{-20, 3, 10}, {25, 3, 10}}, 1, {1, 0, 0, 0}},
        {"tall, under a turned and pitched view", {{0, -15, 5}, {4, 30, 8}, {1, 2, 3}}, 0.5f, engine::Euler(20, -110, 0)},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const float back = camera_shots::BackOffToFit(position, c.rotation, c.points, c.radius, halfHeight, aspect);
        ASSERT_GT(back, 0);
        // Backing off means moving against the camera's own forward axis, with the rotation
        // unchanged.
        const glm::vec3 moved = position - c.rotation * glm::vec3(0, 0, 1) * back;
        float tightest = 1e9f;
        for (const glm::vec3& point : c.points) {
            const float clear = Clearance(moved, c.rotation, point, c.radius, halfHeight, aspect);
            EXPECT_GT(clear, -1e-3f);
            tightest = std::min(tightest, clear);
        }
        EXPECT_LT(tightest, 1e-3f) << "it backs off no further than it must";
    }
    // Already in view: it stays.
    const std::vector<glm::vec3> near{{2, 3, 20}};
    // There is room to spare here, about 6.5 to the side planes for a radius of 1, yet the result
    // is exactly 0: the camera is not moved closer.
    EXPECT_EQ(camera_shots::BackOffToFit(position, {1, 0, 0, 0}, near, 1, halfHeight, aspect), 0);
}

TEST(CameraShotsTest, LooksAlongTheWayLevelAndKeepsTheFallbackWhenThereIsNoWay) {
    const glm::vec3 from{1, 5, 1};
    for (const glm::vec3 to : {glm::vec3{-10, 0, 4}, glm::vec3{1, 0, 9}, glm::vec3{6, 9, -3}}) {
        const glm::quat look = camera_shots::LookAt(from, to, {1, 0, 0, 0});
        EXPECT_GT(glm::dot(look * glm::vec3(0, 0, 1), glm::normalize(to - from)), 0.9999f);
        EXPECT_NEAR((look * glm::vec3(1, 0, 0)).y, 0, 1e-5f) << "no roll";
    }
    const glm::quat fallback = engine::Euler(10, 20, 0);
    // With both points equal the direction has no length and cannot be normalised, so the given
    // rotation must come back unchanged.
    EXPECT_EQ(camera_shots::LookAt(from, from, fallback), fallback);
}

TEST(CameraShotsTest, ApproachingClosesTheSameShareOfTheGapAtAnyFrameRate) {
    float at60 = 0, at30 = 0;
    // A step leaves exp(-3 * dt) of the gap, so 60 steps of 1/60 and 30 of 1/30 both leave
    // exp(-3), about 0.05. A plain share of 3 * dt would leave 0.046 and 0.042 and fail.
    for (int i = 0; i < 60; ++i) at60 += (1 - at60) * camera_shots::Approach(3, 1.0f / 60);
    for (int i = 0; i < 30; ++i) at30 += (1 - at30) * camera_shots::Approach(3, 1.0f / 30);
    EXPECT_NEAR(at60, at30, 1e-4f);
    EXPECT_NEAR(at60, 1 - std::exp(-3.0f), 1e-4f);
}

}  // namespace
