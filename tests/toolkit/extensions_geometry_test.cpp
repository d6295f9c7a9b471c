/*
 * Checks random points in a rectangle and the test for whether a transform faces a target. The
 * random part runs two generators from the same seed side by side, so the expected point can be
 * computed independently, including the order of the draws. The facing part puts objects into a
 * real world and compares the answer on either side of the angle limit. A last test uses a
 * parented object to tell its world pose from its local one.
 */
#include "toolkit/extensions/rect_extensions.h"
#include "toolkit/extensions/transform_extensions.h"

#include "engine/core/math.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using VelkTools::Extentions::RectExtensions;
using VelkTools::Extentions::TransformExtensions;

TEST(RectExtensionsTest, DrawsXFirstThenYWithinTheBoundsIncluded) {
    const engine::Rect rect{-2.0f, 10.0f, 4.0f, 0.5f};
    engine::Random random(7);
    engine::Random twin(7);
    for (int i = 0; i < 1000; ++i) {
        const glm::vec2 point = RectExtensions::GetRandomPointInRect(rect, random);
        // The twin must draw x before y, exactly as the tested function does; swapped or extra
        // draws would put the generators out of step and fail the comparison. Here x lies in -2 to
        // 2 and y in 10 to 10.5.
        const float x = twin.Range(rect.xMin(), rect.xMax());
        const float y = twin.Range(rect.yMin(), rect.yMax());
        ASSERT_EQ(point, glm::vec2(x, y));
        ASSERT_TRUE(rect.Contains(point));
    }
    // A rectangle of no width or height has one point.
    const engine::Rect flat{3.0f, 4.0f, 0.0f, 0.0f};
    EXPECT_EQ(RectExtensions::GetRandomPointInRect(flat, random), glm::vec2(3.0f, 4.0f));
}

struct LookCase {
    const char* what;
    glm::vec3 position;  // of the looking object
    glm::vec3 euler;     // its rotation, degrees
    glm::vec3 target;
    float maxAngle;
    bool looking;
};

// The limit itself is excluded, so a target dead ahead, at angle 0, fails with limit 0. A target
// at the object's own position counts as angle 0 too. (5, 0, 5) lies at 45 degrees, between the
// limits 44.9 and 45.1.
TEST(TransformExtensionsTest, IsTransformLookingAtComparesTheAngleStrictly) {
    const LookCase cases[] = {
        {"straight ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 5}, 1, true},
        {"straight ahead, limit 0", {0, 0, 0}, {0, 0, 0}, {0, 0, 5}, 0, false},
        {"on the transform itself", {1, 2, 3}, {0, 30, 0}, {1, 2, 3}, 0.001f, true},
        {"on the transform itself, limit 0", {1, 2, 3}, {0, 30, 0}, {1, 2, 3}, 0, false},
        {"45 degrees, wider limit", {0, 0, 0}, {0, 0, 0}, {5, 0, 5}, 45.1f, true},
        {"45 degrees, narrower limit", {0, 0, 0}, {0, 0, 0}, {5, 0, 5}, 44.9f, false},
        {"behind", {0, 0, 0}, {0, 0, 0}, {0, 0, -5}, 179, false},
        {"behind, limit past 180", {0, 0, 0}, {0, 0, 0}, {0, 0, -5}, 181, true},
        {"turned to -x", {0, 0, 0}, {0, -90, 0}, {-3, 0, 0}, 1, true},
        {"turned to -x, target on +z", {0, 0, 0}, {0, -90, 0}, {0, 0, 3}, 89, false},
        {"from an offset", {10, 0, 10}, {0, 0, 0}, {10, 0, 20}, 1, true},
        {"pitched down", {0, 5, 0}, {90, 0, 0}, {0, 0, 0}, 1, true},
        {"tiny distance", {0, 0, 0}, {0, 0, 0}, {0, 0, 1e-4f}, 1, true},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per case keeps one case's object and pose out of the next.
        engine::World world;
        engine::Transform& transform = world.CreateObject("Eye").transform();
        transform.SetPositionAndRotation(c.position, engine::Euler(c.euler));
        EXPECT_EQ(TransformExtensions::IsTransformLookingAt(transform, c.target, c.maxAngle), c.looking);
    }
}

TEST(TransformExtensionsTest, UsesTheWorldPoseOfAChild) {
    engine::World world;
    engine::SceneObject& parent = world.CreateObject("Head");
    // The half turn makes the child look along -z from (10, 1, 0) in world space, so the first
    // target lies straight ahead.
    parent.transform().SetPositionAndRotation({10, 0, 0}, engine::Euler(0, 180, 0));
    engine::SceneObject& eye = world.CreateObject("Eye", &parent.transform());
    eye.transform().SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(TransformExtensions::IsTransformLookingAt(eye.transform(), {10, 1, -5}, 1));
    // This target would be dead ahead if the local pose were used, from (0, 1, 0) along +z. In
    // world space it is about 117 degrees off, so a true result would reveal the wrong pose.
    EXPECT_FALSE(TransformExtensions::IsTransformLookingAt(eye.transform(), {0, 1, 5}, 1));
}

}  // namespace
