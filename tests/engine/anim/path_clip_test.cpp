/*
 * Bakes a path into an animation clip and checks its length, positions and facing, then plays such
 * a clip on an animator in a world. Distance over speed sets the ride's length, and input that
 * gives no usable ride must yield a clip of length zero.
 */
#include "engine/anim/path_clip.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/path/bezier_path.h"

#include "tests/engine/anim/anim_test_support.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::AnimationClip;
using engine::BezierPath;

// A straight road of 10 units along +x: at 5 units a second the ride lasts 2 s.
BezierPath Road() { return BezierPath::ThroughAnchors({{0, 0, 0}, {10, 0, 0}}); }

TEST(PathClip, TravelsTheRoadAtTheGivenSpeedFacingAlongIt) {
    const AnimationClip clip = engine::BakeClipFromPath(Road(), 5.0f);
    ASSERT_NEAR(clip.length(), 2.0f, 1e-4f);
    // Stops the test here if there is no curve, since front() on an empty list is undefined.
    ASSERT_EQ(clip.curves().size(), 1u);
    const AnimationClip::Curve& curve = clip.curves().front();
    EXPECT_NEAR(AnimationClip::Sample(curve.position, 0).x, 0.0f, 1e-4f);
    EXPECT_NEAR(AnimationClip::Sample(curve.position, 1).x, 5.0f, 1e-2f);
    EXPECT_NEAR(AnimationClip::Sample(curve.position, 2).x, 10.0f, 1e-4f);
    // Facing +x is a quarter turn about y from the identity's +z.
    const glm::vec3 forward = AnimationClip::Sample(curve.rotation, 1) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    EXPECT_TRUE(curve.scale.empty());
}

TEST(PathClip, UnusableInputGivesAnEmptyRideInsteadOfNaN) {
    // NaN fails every ordered comparison, so a check for speed <= 0 alone would let it through.
    for (const float speed : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const AnimationClip clip = engine::BakeClipFromPath(Road(), speed);
        EXPECT_EQ(clip.length(), 0.0f) << speed;
    }
    EXPECT_EQ(engine::BakeClipFromPath(BezierPath::ThroughAnchors({}), 5.0f).length(), 0.0f);
}

// A suite of its own, because GoogleTest does not let TEST and TEST_F share one suite name.
class PathClipRide : public coaster_test::WorldTest {};

TEST_F(PathClipRide, AnAnimatorRidesTheBakedRoadToItsEndEvent) {
    std::vector<animtest::Received> received;
    auto clip = std::make_shared<AnimationClip>(engine::BakeClipFromPath(Road(), 5.0f));
    clip->AddEvent(clip->length(), "OnAnimFinish");
    engine::SceneObject& wagon = world.CreateObject("Wagon");
    wagon.AddComponent<animtest::EventReceiver>().log = &received;
    wagon.AddComponent<engine::Animator>().SetController(animtest::Single(clip));
    // Runs half a second past the 2 s clip, so the wagon must stay at the end and the event must
    // not come twice.
    for (int i = 0; i < 150; ++i) Frame();  // 2.5 s
    EXPECT_NEAR(wagon.transform().position().x, 10.0f, 1e-3f);
    ASSERT_EQ(received.size(), 1u);
    // The tolerance is a little over one frame of about 0.017 s.
    EXPECT_NEAR(received.front().time, 2.0f, 0.02f);
}

}  // namespace
