// A sling band spans from its post's tip to the pouch and follows either end, however it was moved.
#include "scenes/sling/band.h"

#include "engine/core/scene_object.h"
#include "tests/world_fixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

class SlingBandTest : public coaster_test::WorldTest {
protected:
    SlingBandTest() {
        // With the bone at the origin the band starts out from (0, 2, 0) to (0, 0, 1): its middle
        // is (0, 1, 0.5) and its length the root of 5, about 2.24.
        tip.transform().SetPosition({0, 2, 0});
        pouch.transform().SetLocalPosition({0, 0, 1});
        band.From = engine::Ref<engine::Transform>(tip.transform());
        band.To = engine::Ref<engine::Transform>(pouch.transform());
    }

    void ExpectSpans() const {
        const engine::Transform& strap = band.transform();
        const glm::vec3 from = tip.transform().position();
        const glm::vec3 to = pouch.transform().position();
        const glm::vec3 middle = strap.position();
        EXPECT_NEAR(glm::length(middle - (from + to) * 0.5f), 0, 1e-4f);
        // The band has no parent, so its local scale can be compared with a distance in the world.
        EXPECT_NEAR(strap.localScale().z, glm::length(to - from), 1e-4f);
        // The sign counts: a band pointing from pouch to tip would give -1.
        EXPECT_NEAR(glm::dot(strap.forward(), glm::normalize(to - from)), 1, 1e-4f);
    }

    // Members are built in this order, before the constructor's body: the bone must come before
    // the pouch that hangs from it.
    engine::SceneObject& tip = world.CreateObject("Tip");
    engine::SceneObject& bone = world.CreateObject("Bone");
    engine::SceneObject& pouch = world.CreateObject("Pouch", &bone.transform());
    scenes::SlingBand& band = world.CreateObject("Band").AddComponent<scenes::SlingBand>();
};

TEST_F(SlingBandTest, FollowsAnEndMovedItselfOrThroughWhatItHangsFrom) {
    Frame();
    ExpectSpans();
    struct Move {
        const char* what;
        engine::Transform* transform;
        glm::vec3 to;
    };
    // The moves add up. Moving the bone leaves the pouch's local position at (0, 0, 3) but carries
    // it to (4, -1, 3) in the world, which a band watching only local positions would miss.
    for (const Move move : {Move{"the pouch", &pouch.transform(), {0, 0, 3}}, Move{"the pouch's bone", &bone.transform(), {4, -1, 0}},
                            Move{"the tip", &tip.transform(), {-2, 5, 1}}}) {
        SCOPED_TRACE(move.what);
        move.transform->SetLocalPosition(move.to);
        Frame();
        ExpectSpans();
        Frame();  // and stays so while nothing moves
        ExpectSpans();
    }
}

}  // namespace
