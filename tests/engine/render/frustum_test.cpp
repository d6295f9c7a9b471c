#include "engine/render/frustum.h"
#include "engine/render/shadow_map.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace {

TEST(Frustum, KeepsWhatTouchesTheViewAndDropsWhatIsWhollyOutside) {
    // GL's eye looking down -z, 90 degrees wide, from 1 to 100 m.
    const engine::Frustum view(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f));
    struct Case {
        glm::vec3 centre;
        float radius;
        bool overlaps;
    };
    const Case cases[] = {
        {{0, 0, -10}, 0.5f, true},    // straight ahead
        {{0, 0, 10}, 0.5f, false},    // behind
        {{0, 0, -0.5f}, 1.0f, true},  // across the near plane
        {{20, 0, -10}, 1.0f, false},  // off to the right
        {{10.5f, 0, -10}, 1.0f, true},  // touching the right side
        {{0, 0, -150}, 10.0f, false},   // beyond the far plane
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.Overlaps(c.centre, c.radius), c.overlaps) << c.centre.x << ", " << c.centre.y << ", " << c.centre.z;
    }
}

TEST(Frustum, KeepsASweptSphereThatCrossesTheViewEvenWithBothEndsOutside) {
    const engine::Frustum view(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f));
    struct Case {
        glm::vec3 from, to;
        float radius;
        bool overlaps;
    };
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, -10}, 0.5f, true},     // no sweep: as a plain sphere
        {{0, 20, -10}, {0, -20, -10}, 0.5f, true},  // from above the view to below it, through it
        {{-20, 0, -10}, {20, 0, -10}, 0.5f, true},  // across from left to right
        {{0, 0, 10}, {0, 0, -10}, 0.5f, true},      // from behind into the view
        {{20, 0, -10}, {40, 0, -10}, 1.0f, false},  // wholly off to the right, both ends
        {{0, 0, 5}, {20, -20, 5}, 1.0f, false},     // behind the camera all the way
        {{0, 20, -10}, {10.5f, 0, -10}, 1.0f, true},  // its far end touches the right side
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.OverlapsSweep(c.from, c.to, c.radius), c.overlaps)
            << c.from.x << ", " << c.from.y << ", " << c.from.z << " to " << c.to.x << ", " << c.to.y << ", " << c.to.z;
    }
}

// Where a world point lands on the shadow map, in texels.
glm::vec2 Texel(const glm::mat4& sun, glm::vec3 point) {
    const glm::vec4 clip = sun * glm::vec4(point, 1);
    return (glm::vec2(clip) * 0.5f + 0.5f) * static_cast<float>(engine::ShadowMap::Resolution);
}

TEST(ShadowViewProjection, CoversTheFocusAndMovesOnlyInWholeTexels) {
    const glm::vec3 towardsSun = glm::normalize(glm::vec3(0.55f, 1, -0.4f));
    const glm::vec3 probe(3, 0, 7);
    const glm::vec2 first = Texel(engine::ShadowViewProjection(towardsSun, {0, 0, 0}), probe);
    for (const float step : {0.004f, 0.011f, 0.3f, 7.7f}) {
        const glm::vec3 focus(step, 0.5f * step, -step);
        const glm::mat4 sun = engine::ShadowViewProjection(towardsSun, focus);
        const glm::vec4 centre = sun * glm::vec4(focus, 1);
        EXPECT_LT(std::abs(centre.x), 0.05f);
        EXPECT_LT(std::abs(centre.y), 0.05f);
        EXPECT_LT(std::abs(centre.z), 0.5f);
        // A still point shifts by whole texels (or not at all) as the box follows the focus: no shimmer.
        const glm::vec2 moved = Texel(sun, probe) - first;
        EXPECT_NEAR(moved.x, std::round(moved.x), 0.02f) << step;
        EXPECT_NEAR(moved.y, std::round(moved.y), 0.02f) << step;
    }
}

}  // namespace
