#include "engine/core/world.h"
#include "engine/path/path_creator.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

// The track is world space and travels with its component: a clone placed elsewhere rides the very same curve.
TEST(PathCreator, ClonesCarryTheSameWorldSpaceTrack) {
    engine::World world;
    engine::PathCreator& original = world.CreateObject("Track").AddComponent<engine::PathCreator>();
    original.path = engine::BezierPath::ThroughAnchors({{0, 0, 0}, {5, 2, 10}, {0, 0, 20}});

    engine::PathCreator& copy = world.Clone(original);
    copy.transform().SetPosition({100, 50, 0});
    EXPECT_NE(&copy, &original);
    EXPECT_FLOAT_EQ(copy.path.length(), original.path.length());
    EXPECT_LT(glm::length(copy.path.GetPointAtTime(0.3f) - original.path.GetPointAtTime(0.3f)), 1e-6f);
}

}  // namespace
