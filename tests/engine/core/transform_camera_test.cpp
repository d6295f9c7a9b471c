/*
 * Checks the geometry of rotations, parenting and the camera, and the bounds of the random
 * numbers. Rotations are compared as quaternions or by the direction they give, because different
 * angles can describe the same turn. The hierarchy and camera tests place objects in a fresh World
 * and compare positions worked out by hand. ExpectNear absorbs rounding in vectors.
 */
#include "engine/core/camera.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

namespace {

using engine::Euler;

// The tolerance applies to each component separately, not to the distance between the points.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, tolerance)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y << ", "
        << expected.z << ")";
}

TEST(EulerAngles, FollowTheLeftHandedWorld) {
    ExpectNear(Euler(0, 0, 0) * glm::vec3(0, 0, 1), {0, 0, 1});
    ExpectNear(Euler(90, 0, 0) * glm::vec3(0, 0, 1), {0, -1, 0});  // positive x pitches the nose down
    ExpectNear(Euler(0, -90, 0) * glm::vec3(0, 0, 1), {-1, 0, 0});
    ExpectNear(Euler(0, 90, 0) * glm::vec3(0, 0, 1), {1, 0, 0});
    // z first, then x, then y
    const glm::quat q = Euler(30, 45, 60);
    const glm::quat composed = Euler(0, 45, 0) * Euler(30, 0, 0) * Euler(0, 0, 60);
    // q and -q are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(q, composed)), 1.0f, 1e-6);
}

TEST(EulerAngles, RoundTripThroughToEuler) {
    // At a pitch of 90 degrees yaw and roll turn about the same axis, so the angles that come back
    // may differ from {90, 40, 0} while the rotation is the same.
    const glm::vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 180}, {89, 10, 0}, {90, 40, 0}};
    for (const glm::vec3& angles : cases) {
        const glm::quat q = Euler(angles);
        const glm::quat back = Euler(engine::ToEuler(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5) << angles.x << " " << angles.y << " " << angles.z;
    }
}

TEST(TransformHierarchy, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    engine::World world;
    engine::Transform& parent = world.CreateObject("Parent").transform();
    parent.SetPosition({5, 0, 0});
    parent.SetRotation(Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    engine::Transform& child = world.CreateObject("Child").transform();
    child.SetPosition({5, 0, 4});

    child.SetParent(&parent);
    ExpectNear(child.position(), {5, 0, 4});
    ExpectNear(child.localPosition(), {-2, 0, 0});  // 4 ahead in the world is 2 to the parent's left, halved
    ExpectNear(child.forward(), {0, 0, 1});
    ExpectNear(child.lossyScale(), {1, 1, 1});

    parent.SetPosition({0, 0, 0});
    // The child follows its parent: local (-2, 0, 0) doubled is (-4, 0, 0), and the 90 degree yaw
    // turns that to (0, 0, 4).
    ExpectNear(child.position(), {0, 0, 4});

    // With false the local position is kept instead of the world one, so (-2, 0, 0) now counts
    // from the world's origin.
    child.SetParent(nullptr, false);
    ExpectNear(child.position(), {-2, 0, 0});
    EXPECT_EQ(parent.childCount(), 0);
}

TEST(TransformHierarchy, ParentingUnderAnInactiveObjectDeactivates) {
    engine::World world;
    engine::SceneObject& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    engine::SceneObject& item = world.CreateObject("Item");
    item.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(item.activeInHierarchy());
    item.transform().SetParent(&item.transform());  // a cycle is refused
    EXPECT_EQ(item.transform().parent(), &hidden.transform());
}

TEST(MainCamera, ConvertsBetweenScreenAndWorld) {
    engine::World world;
    EXPECT_EQ(world.mainCamera(), nullptr);
    engine::SceneObject& object = world.CreateObject("Camera");
    object.SetTag("MainCamera");
    object.transform().SetPosition({1, 2, 3});
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    ASSERT_EQ(world.mainCamera(), &camera);

    // At depth 0 every screen point is the camera's own position.
    ExpectNear(camera.ScreenToWorldPoint({100, 700, 0}), {1, 2, 3});
    // The middle of a 1080 by 1920 screen looks straight ahead, so a depth of 10 adds 10 to the
    // camera's z of 3.
    ExpectNear(camera.ScreenToWorldPoint({540, 960, 10}), {1, 2, 13});
    const glm::vec3 corner = camera.ScreenToWorldPoint({1080, 1920, 10});
    ExpectNear(camera.WorldToScreenPoint(corner), {1080, 1920, 10}, 1e-2f);
    // Viewport coordinates run from 0 to 1, and the third value is the depth, 8 - 3 = 5.
    ExpectNear(camera.WorldToViewportPoint({1, 2, 8}), {0.5f, 0.5f, 5});

    camera.SetEnabled(false);
    EXPECT_EQ(world.mainCamera(), nullptr);
}

TEST(RandomNumbers, AreSeededAndKeepTheirBounds) {
    engine::Random a(42);
    engine::Random b(42);
    bool sawLow = false;
    for (int i = 0; i < 10000; ++i) {
        const int value = a.Range(0, 3);
        EXPECT_EQ(value, b.Range(0, 3));
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 3);
        const float f = a.Range(-1.0f, 1.0f);
        // The result is dropped, but the draw keeps b in step with a; without it the next integers
        // would no longer match.
        b.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        sawLow = sawLow || value == 0;
    }
    EXPECT_TRUE(sawLow);
    // An empty range returns its lower bound, although the upper bound of an integer range is
    // otherwise excluded.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(2.5f, 2.5f), 2.5f);
    EXPECT_NEAR(glm::length(a.Rotation()), 1.0f, 1e-5);
}

}  // namespace
