#include "engine/render/sky_pass.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace {

// The world ray's height at a point of the screen, for the view `inverse` undoes, over the ray's length.
float RayHeight(const glm::mat4& inverse, glm::vec2 at) {
    const glm::vec4 farPoint = inverse * glm::vec4(at, 1, 1);
    const glm::vec4 nearPoint = inverse * glm::vec4(at, -1, 1);
    const glm::vec3 ray = glm::vec3(farPoint) / farPoint.w - glm::vec3(nearPoint) / nearPoint.w;
    return ray.y / glm::length(ray);
}

// Inside the convex, counter-clockwise polygon (edges included, with a little room for rounding).
bool Inside(const engine::SkyArea& area, glm::vec2 p) {
    if (area.count < 3) return false;
    for (int i = 0; i < area.count; ++i) {
        const glm::vec2 a = area.corners[static_cast<std::size_t>(i)];
        const glm::vec2 b = area.corners[static_cast<std::size_t>((i + 1) % area.count)];
        const glm::vec2 edge = b - a, to = p - a;
        if (edge.x * to.y - edge.y * to.x < -1e-4f) return false;
    }
    return true;
}

// The area holds every point of the screen whose ray points up, and none whose ray points clearly down.
TEST(SkyArea, CoversTheScreenAboveTheHorizonAndNoMore) {
    struct Case {
        const char* view;
        float pitch, roll;  // degrees; pitch up, roll to the right
        int corners;        // -1: not checked
    };
    const Case cases[] = {
        {"level", 0, 0, 4},
        {"looking up past the view's half-height", 40, 0, 4},
        {"looking down past the view's half-height", -40, 0, 0},
        {"looking down a little", -15, 0, 4},
        {"rolled", 5, 25, -1},
        {"rolled over a corner", 20, 50, 5},
    };
    for (const Case& c : cases) {
        const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 540.0f / 960.0f, 0.3f, 1000.0f);
        glm::mat4 view = glm::rotate(glm::mat4(1), glm::radians(-c.roll), glm::vec3(0, 0, -1));
        view = glm::rotate(view, glm::radians(-c.pitch), glm::vec3(1, 0, 0));
        view = glm::translate(view, glm::vec3(-3, -2, 5));
        const glm::mat4 inverse = glm::inverse(projection * view);
        const engine::SkyArea area = engine::SkyAreaOf(inverse);
        if (c.corners >= 0) {
            EXPECT_EQ(area.count, c.corners) << c.view;
        }
        for (int y = 0; y <= 20; ++y) {
            for (int x = 0; x <= 20; ++x) {
                const glm::vec2 at(x / 10.0f - 1, y / 10.0f - 1);
                const float height = RayHeight(inverse, at);
                if (height >= 0) {
                    EXPECT_TRUE(Inside(area, at)) << c.view << " at " << at.x << ", " << at.y;
                } else if (height < -0.01f) {
                    EXPECT_FALSE(Inside(area, at)) << c.view << " at " << at.x << ", " << at.y;
                }
            }
        }
    }
}

}  // namespace
