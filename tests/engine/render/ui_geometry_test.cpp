// UI image geometry: whole rectangles, fill bars from either end, radial wedges from each side in both directions.
#include "engine/render/ui_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::FillMethod;
using engine::ImageFill;
using engine::ImageType;
using engine::Rect;
using engine::UiTriangles;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

float Area(const UiTriangles& t) {
    float area = 0;
    for (int i = 0; i < t.count; i += 3) {
        const auto& c = t.corners;
        area += std::abs(Cross(c[i + 1].position - c[i].position, c[i + 2].position - c[i].position)) * 0.5f;
    }
    return area;
}

bool Covers(const UiTriangles& t, glm::vec2 p) {
    for (int i = 0; i < t.count; i += 3) {
        const glm::vec2 a = t.corners[i].position;
        const glm::vec2 b = t.corners[i + 1].position;
        const glm::vec2 c = t.corners[i + 2].position;
        const float d1 = Cross(b - a, p - a);
        const float d2 = Cross(c - b, p - b);
        const float d3 = Cross(a - c, p - c);
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) return true;
    }
    return false;
}

// Each corner's texture coordinate is where its position lies in the rectangle, carried over to the uv area.
void ExpectUvFollowsPosition(const UiTriangles& t, const Rect& rect, const Rect& uv) {
    for (int i = 0; i < t.count; ++i) {
        const glm::vec2 f = (t.corners[i].position - rect.min()) / rect.size();
        const glm::vec2 expected = uv.min() + f * uv.size();
        EXPECT_NEAR(t.corners[i].uv.x, expected.x, 1e-5f);
        EXPECT_NEAR(t.corners[i].uv.y, expected.y, 1e-5f);
    }
}

ImageFill Filled(FillMethod method, int origin, float amount, bool clockwise = true) {
    return ImageFill{ImageType::Filled, method, origin, clockwise, amount};
}

// A sprite's area inside a larger texture, so a uv fault shows.
const Rect SpriteUv{0.5f, 0.25f, 0.25f, 0.5f};

TEST(UiGeometry, SimpleImagesAndFullFillsCoverTheRectangle) {
    const Rect rect{10, 20, 100, 50};
    for (const ImageFill& fill : {ImageFill{ImageType::Simple, FillMethod::Radial360, 0, true, 0},
                                  Filled(FillMethod::Horizontal, 0, 1), Filled(FillMethod::Radial360, 2, 1)}) {
        const UiTriangles t = engine::ImageTriangles(rect, SpriteUv, fill);
        EXPECT_EQ(t.count, 6);
        EXPECT_FLOAT_EQ(Area(t), 5000);
        ExpectUvFollowsPosition(t, rect, SpriteUv);
    }
}

TEST(UiGeometry, ANothingFillDrawsNothing) {
    for (const FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        EXPECT_EQ(engine::ImageTriangles({0, 0, 100, 100}, SpriteUv, Filled(method, 0, 0)).count, 0);
    }
}

TEST(UiGeometry, BarsFillFromTheOriginsSide) {
    const Rect rect{0, 0, 100, 50};
    struct Case {
        FillMethod method;
        int origin;
        glm::vec2 inside;
        glm::vec2 outside;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {10, 25}, {40, 25}},  // from the left
        {FillMethod::Horizontal, 1, {90, 25}, {60, 25}},  // from the right
        {FillMethod::Vertical, 0, {50, 5}, {50, 20}},     // from the bottom
        {FillMethod::Vertical, 1, {50, 45}, {50, 30}},    // from the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " from " + std::to_string(c.origin));
        const UiTriangles t = engine::ImageTriangles(rect, SpriteUv, Filled(c.method, c.origin, 0.25f));
        EXPECT_FLOAT_EQ(Area(t), 1250);
        EXPECT_TRUE(Covers(t, c.inside));
        EXPECT_FALSE(Covers(t, c.outside));
        ExpectUvFollowsPosition(t, rect, SpriteUv);
    }
}

TEST(UiGeometry, WedgesTurnFromTheOriginsSideInTheirDirection) {
    // Around the centre of a wide rectangle; probes in each quarter, clear of the diagonals.
    const Rect rect{-100, -50, 200, 100};
    const glm::vec2 bottomLeft{-40, -30}, bottomRight{40, -30}, topLeft{-40, 30}, topRight{40, 30};
    struct Case {
        int origin;
        bool clockwise;
        float amount;
        std::vector<glm::vec2> inside;
        std::vector<glm::vec2> outside;
    };
    const Case cases[] = {
        {0, true, 0.25f, {bottomLeft}, {bottomRight, topLeft, topRight}},   // from the bottom towards the left
        {0, false, 0.25f, {bottomRight}, {bottomLeft, topLeft, topRight}},  // from the bottom towards the right
        {1, true, 0.25f, {bottomRight}, {bottomLeft, topLeft, topRight}},   // from the right, down
        {2, true, 0.25f, {topRight}, {bottomLeft, bottomRight, topLeft}},   // from the top, to the right
        {3, true, 0.25f, {topLeft}, {bottomLeft, bottomRight, topRight}},   // from the left, up
        {0, true, 0.5f, {bottomLeft, topLeft}, {bottomRight, topRight}},
        {2, false, 0.5f, {bottomLeft, topLeft}, {bottomRight, topRight}},
        {1, false, 0.5f, {topLeft, topRight}, {bottomLeft, bottomRight}},
        {0, true, 0.99f, {bottomLeft, bottomRight, topLeft, topRight}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("origin " + std::to_string(c.origin) + (c.clockwise ? " clockwise " : " anticlockwise ") +
                     std::to_string(c.amount));
        const UiTriangles t = engine::ImageTriangles(rect, SpriteUv, Filled(FillMethod::Radial360, c.origin, c.amount, c.clockwise));
        if (c.amount == 0.25f || c.amount == 0.5f) {
            EXPECT_NEAR(Area(t), 20000 * c.amount, 1e-2f);
        }
        for (const glm::vec2 p : c.inside) EXPECT_TRUE(Covers(t, p)) << p.x << ", " << p.y;
        for (const glm::vec2 p : c.outside) EXPECT_FALSE(Covers(t, p)) << p.x << ", " << p.y;
        ExpectUvFollowsPosition(t, rect, SpriteUv);
    }
    // An eighth from the bottom, clockwise, ends in the bottom-left corner however wide the rectangle is.
    const UiTriangles eighth = engine::ImageTriangles(rect, SpriteUv, Filled(FillMethod::Radial360, 0, 0.125f));
    EXPECT_NEAR(Area(eighth), 2500, 1e-2f);
    EXPECT_TRUE(Covers(eighth, {-60, -45}));
    EXPECT_FALSE(Covers(eighth, {-90, -20}));
}

}  // namespace
