/*
 * Checks a cubic Bezier path through what callers can ask of it: total length, the point,
 * direction, up vector and rotation at a share of that length, and the share nearest to a given
 * point. A few small builders supply an open curve, a hill in one plane, a circle and an uneven
 * closed loop, which the tests reuse. Curved lengths are compared with an integration done here,
 * and frames with properties that hold however the path works, such as unit length, right angles
 * and lack of roll. The last test feeds in paths with no length or with no derivative at the ends.
 */
#include "engine/core/math.h"
#include "engine/path/bezier_path.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::BezierPath;
using engine::EndOfPathInstruction;
using engine::PathAnchor;

std::string Text(glm::vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// The comparison allows equality, so a tolerance of 0 demands an exact match, and a NaN in the
// point fails because it compares false.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what = "") {
    EXPECT_LE(glm::length(actual - expected), tolerance) << what << ": " << Text(actual) << " vs " << Text(expected);
}

// Rounding can push the dot product of two equal directions just past 1, where acos gives NaN,
// hence the clamp. Neither vector may have zero length.
float AngleDegrees(glm::vec3 a, glm::vec3 b) {
    return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// Arc length by 5-point Gauss-Legendre over many slices of every segment, in double: independent of how the
// path measures itself.
double IntegratedLength(const BezierPath& path) {
    // Sample places and weights for the interval from -1 to 1. The weights add up to 2, which the
    // factor 0.5 in the sum undoes, so a slice counts for its width of 1 / 512.
    static const double nodes[] = {0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640, 0.9061798459386640};
    static const double weights[] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                     0.2369268850561891};
    constexpr int slices = 512;
    double total = 0;
    for (int s = 0; s < path.segmentCount(); ++s) {
        const auto& c = path.segment(s);
        const glm::dvec3 p0(c[0]), p1(c[1]), p2(c[2]), p3(c[3]);
        for (int slice = 0; slice < slices; ++slice) {
            for (int n = 0; n < 5; ++n) {
                const double u = (slice + 0.5 + 0.5 * nodes[n]) / slices;
                const double v = 1 - u;
                // The derivative of the cubic; its length is the speed, and speed summed over the
                // parameter is arc length.
                const glm::dvec3 d = 3.0 * ((p1 - p0) * (v * v) + (p2 - p1) * (2 * v * u) + (p3 - p2) * (u * u));
                total += weights[n] * 0.5 * glm::length(d) / slices;
            }
        }
    }
    return total;
}

BezierPath Circle(float radius, glm::vec3 centre) {
    return BezierPath::ThroughAnchors({centre + glm::vec3(radius, 0, 0), centre + glm::vec3(0, 0, radius),
                                       centre + glm::vec3(-radius, 0, 0), centre + glm::vec3(0, 0, -radius)},
                                      true);
}

// A closed ride that climbs and dives unevenly on its way round: up vectors carried once round it without
// rolling come back turned by about 39 degrees.
BezierPath Track() {
    // Ten anchors at 36 degree steps stop short of the full turn. The closed flag supplies the
    // segment from the last back to the first, so the first is not repeated.
    std::vector<glm::vec3> anchors;
    for (int i = 0; i < 10; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / 10;
        anchors.push_back({30 * std::cos(angle), 6 + 9 * std::sin(angle) + 5 * std::sin(2 * angle), 18 * std::sin(angle)});
    }
    return BezierPath::ThroughAnchors(anchors, true);
}

// One hill in the vertical y-z plane.
BezierPath Hill() {
    // x is 0 throughout, so the right axis has to stay (1, 0, 0) however steep the slope gets.
    return BezierPath::ThroughAnchors({{0, 0, 0}, {0, 0, 12}, {0, 6, 24}, {0, 0, 36}, {0, 0, 48}});
}

// An open curve in all three axes with hand-placed handles.
BezierPath SCurve() {
    // Each entry gives the anchor, the handle before it and the handle after it, as absolute
    // points. At the inner anchors the two handles mirror each other, as (6, 5, 4) and (14, 1, 12)
    // do about (10, 3, 8), so the direction runs through without a corner.
    return BezierPath::WithHandles({{{0, 0, 0}, {0, 0, -2}, {3, 1, 4}},
                                    {{10, 3, 8}, {6, 5, 4}, {14, 1, 12}},
                                    {{12, -2, 20}, {15, 0, 17}, {9, -4, 23}},
                                    {{4, 0, 26}, {6, -1, 26}, {2, 1, 26}}});
}

TEST(BezierPathLength, MatchesStraightLines) {
    struct Case {
        std::string name;
        BezierPath path;
        float expected;
    };
    const Case cases[] = {
        {"two anchors", BezierPath::ThroughAnchors({{0, 0, 0}, {3, 4, 12}}), 13},
        {"unevenly spaced anchors on a line", BezierPath::ThroughAnchors({{1, 2, 3}, {1, 2, 4}, {1, 2, 13}, {1, 2, 23}}), 20},
        // Handles bunched near the start: the curve's own parameter runs at very uneven speed along the line.
        {"uneven handles", BezierPath::WithHandles({{{0, 0, 0}, {}, {0, 0, 0.5f}}, {{0, 0, 10}, {0, 0, 1}, {}}}), 10},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.path.length(), c.expected, c.expected * 1e-5f) << c.name;
}

// Four anchors with the default handles make the usual cubic circle, whose length exceeds 2 pi r by 0.01403 %
// (integrated once to 1e-9): within 0.1 % of the true circle, and the path must hit the approximation's own
// length much closer than that.
TEST(BezierPathLength, MatchesACircle) {
    constexpr float radius = 10;
    const BezierPath path = Circle(radius, {5, 2, -3});
    const double circle = 2 * glm::pi<double>() * radius;
    EXPECT_NEAR(path.length(), circle, circle * 1e-3);
    EXPECT_NEAR(path.length(), circle * 1.00014029, circle * 1e-5);
    // The cubic circle strays outward by about 0.027 percent of the radius at most, just inside
    // the 0.03 percent allowed.
    for (int i = 0; i < 40; ++i) {
        const float t = static_cast<float>(i) / 40;
        EXPECT_NEAR(glm::length(path.GetPointAtTime(t) - glm::vec3(5, 2, -3)), radius, radius * 3e-4f) << t;
    }
}

TEST(BezierPathLength, MatchesTheIntegratedLengthOfCurvedPaths) {
    for (const auto& [name, path] : {std::pair{"track", Track()}, {"hill", Hill()}, {"s-curve", SCurve()}}) {
        const double expected = IntegratedLength(path);
        EXPECT_NEAR(path.length(), expected, expected * 1e-4) << name;
    }
}

TEST(BezierPathSampling, FractionsAreShareOfTheDistanceNotOfTheCurveParameter) {
    // The control points sit at z = 0, 0.5, 1 and 10, so half the curve parameter reaches only z =
    // 1.81. A path that passed t straight to the cubic would fail at t = 0.5, where z must be 5.
    const BezierPath line = BezierPath::WithHandles({{{0, 0, 0}, {}, {0, 0, 0.5f}}, {{0, 0, 10}, {0, 0, 1}, {}}});
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20;
        ExpectNear(line.GetPointAtTime(t, EndOfPathInstruction::Stop), {0, 0, 10 * t}, 1e-3f, std::to_string(t));
        ExpectNear(line.GetPointAtDistance(10 * t, EndOfPathInstruction::Stop), {0, 0, 10 * t}, 1e-3f, std::to_string(t));
    }
}

TEST(BezierPathSampling, EvenDistancesAreEvenlySpacedInSpace) {
    for (const auto& [name, path] : {std::pair{"track", Track()}, {"s-curve", SCurve()}, {"hill", Hill()}}) {
        constexpr int steps = 200;
        const float spacing = path.length() / steps;
        glm::vec3 previous = path.GetPointAtDistance(0, EndOfPathInstruction::Stop);
        for (int i = 1; i <= steps; ++i) {
            const glm::vec3 point = path.GetPointAtDistance(spacing * static_cast<float>(i), EndOfPathInstruction::Stop);
            // A chord is shorter than its arc by a share of roughly (spacing times curvature)
            // squared over 24, so with 200 steps the straight gap can stand for the distance along
            // the path.
            EXPECT_NEAR(glm::length(point - previous), spacing, spacing * 1e-3f) << name << " step " << i;
            previous = point;
        }
    }
}

TEST(BezierPathSampling, PassesThroughItsAnchors) {
    for (const auto& [name, path] : {std::pair{"track", Track()}, {"s-curve", SCurve()}, {"hill", Hill()}}) {
        for (const PathAnchor& anchor : path.anchors()) {
            const float t = path.GetClosestTimeOnPath(anchor.position);
            ExpectNear(path.GetPointAtTime(t, EndOfPathInstruction::Stop), anchor.position, 1e-3f, name);
        }
    }
    const BezierPath hill = Hill();
    ExpectNear(hill.GetPointAtTime(0, EndOfPathInstruction::Stop), {0, 0, 0}, 1e-5f, "start");
    // Stop matters here: under Loop a time of 1 maps to 0 and would give the start.
    ExpectNear(hill.GetPointAtTime(1, EndOfPathInstruction::Stop), {0, 0, 48}, 1e-5f, "end");
}

TEST(BezierPathEnds, LoopWrapsReverseBouncesAndStopClamps) {
    const BezierPath path = SCurve();
    const float length = path.length();
    ExpectNear(path.GetPointAtTime(1.25f, EndOfPathInstruction::Loop), path.GetPointAtTime(0.25f), 1e-5f, "1.25");
    ExpectNear(path.GetPointAtTime(-0.25f, EndOfPathInstruction::Loop), path.GetPointAtTime(0.75f), 1e-5f, "-0.25");
    ExpectNear(path.GetPointAtDistance(length * 2.5f), path.GetPointAtTime(0.5f), 1e-4f, "distance 2.5 lengths");
    ExpectNear(path.GetPointAtTime(1.25f, EndOfPathInstruction::Reverse), path.GetPointAtTime(0.75f), 1e-5f, "reverse");
    ExpectNear(path.GetPointAtTime(1.5f, EndOfPathInstruction::Stop), {4, 0, 26}, 1e-5f, "stop past the end");
    ExpectNear(path.GetPointAtTime(-1, EndOfPathInstruction::Stop), {0, 0, 0}, 1e-5f, "stop before the start");
    ExpectNear(path.GetPointAtDistance(length + 5, EndOfPathInstruction::Stop), {4, 0, 26}, 1e-5f, "stop by distance");
    const glm::quat wrapped = path.GetRotationAtTime(1.25f, EndOfPathInstruction::Loop);
    // A quaternion and its negative are the same rotation, so the dot product may come out as 1 or
    // -1.
    EXPECT_NEAR(std::abs(glm::dot(wrapped, path.GetRotationAtTime(0.25f))), 1.0f, 1e-6f);
}

TEST(BezierPathFrame, FacesAlongThePathWithTheNormalAsUp) {
    for (const auto& [name, path] : {std::pair{"track", Track()}, {"hill", Hill()}, {"s-curve", SCurve()}}) {
        // Leaves out both ends so that t - 0.001 and t + 0.001 stay inside the path. Wrapped round
        // an open path, the difference would point from one end to the other.
        for (int i = 1; i < 100; ++i) {
            const float t = static_cast<float>(i) / 100;
            const std::string where = std::string(name) + " at " + std::to_string(t);
            const glm::vec3 direction = path.GetDirectionAtTime(t);
            const glm::vec3 normal = path.GetNormalAtTime(t);
            const glm::vec3 travelled = path.GetPointAtTime(t + 1e-3f) - path.GetPointAtTime(t - 1e-3f);
            EXPECT_LT(AngleDegrees(direction, travelled), 1.0f) << where;
            EXPECT_NEAR(glm::length(direction), 1.0f, 1e-5f) << where;
            EXPECT_NEAR(glm::length(normal), 1.0f, 1e-5f) << where;
            EXPECT_NEAR(glm::dot(direction, normal), 0.0f, 1e-5f) << where;
            const glm::quat rotation = path.GetRotationAtTime(t);
            ExpectNear(rotation * glm::vec3(0, 0, 1), direction, 1e-5f, where + " forward");
            ExpectNear(rotation * glm::vec3(0, 1, 0), normal, 1e-5f, where + " up");
        }
    }
}

TEST(BezierPathFrame, StraightPathsTurnLikeEulerAngles) {
    struct Case {
        glm::vec3 direction;
        glm::vec3 euler;
    };
    // The direction need not be of unit length: (0, 1, 1) rises at 45 degrees, and a climb is a
    // negative pitch. Straight up and straight down have no part of world up square to them, so
    // the path needs a substitute; the expected angles put up at (0, 0, -1) for the climb and at
    // (0, 0, 1) for the dive.
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 0}},  {{-1, 0, 0}, {0, -90, 0}}, {{1, 0, 0}, {0, 90, 0}},  {{0, 0, -1}, {0, 180, 0}},
        {{0, 1, 1}, {-45, 0, 0}}, {{0, 1, 0}, {-90, 0, 0}},  {{0, -1, 0}, {90, 0, 0}},
    };
    for (const Case& c : cases) {
        const BezierPath path = BezierPath::ThroughAnchors({{2, 3, 4}, glm::vec3(2, 3, 4) + 7.0f * c.direction});
        const glm::quat expected = engine::Euler(c.euler);
        for (const float t : {0.0f, 0.5f, 0.999f}) {
            EXPECT_NEAR(std::abs(glm::dot(path.GetRotationAtTime(t), expected)), 1.0f, 1e-5f)
                << Text(c.direction) << " at " << t;
        }
    }
}

TEST(BezierPathFrame, FlatPathsKeepWorldUp) {
    const BezierPath flatS = BezierPath::ThroughAnchors({{0, 1, 0}, {5, 1, 5}, {0, 1, 10}, {-6, 1, 12}, {-2, 1, 20}});
    for (const auto& [name, path] : {std::pair{"circle", Circle(8, {0, 3, 0})}, {"s-bend", flatS}}) {
        for (int i = 0; i <= 200; ++i) {
            const float t = static_cast<float>(i) / 200;
            ExpectNear(path.GetNormalAtTime(t, EndOfPathInstruction::Stop), {0, 1, 0}, 1e-5f, name + std::to_string(t));
        }
    }
}

TEST(BezierPathFrame, HillsPitchWithoutRolling) {
    const BezierPath path = Hill();
    float highest = -1;
    glm::vec3 normalAtTop(0);
    for (int i = 0; i <= 400; ++i) {
        const float t = static_cast<float>(i) / 400;
        const glm::quat rotation = path.GetRotationAtTime(t, EndOfPathInstruction::Stop);
        ExpectNear(rotation * glm::vec3(1, 0, 0), {1, 0, 0}, 1e-5f, "right axis at " + std::to_string(t));
        EXPECT_GT((rotation * glm::vec3(0, 1, 0)).y, 0.5f) << t;
        const glm::vec3 point = path.GetPointAtTime(t, EndOfPathInstruction::Stop);
        if (point.y > highest) {
            highest = point.y;
            normalAtTop = rotation * glm::vec3(0, 1, 0);
        }
    }
    ExpectNear(normalAtTop, {0, 1, 0}, 1e-2f, "up on the crest");
    const glm::vec3 start = path.GetDirectionAtTime(0);
    // World up minus its part along the direction, which is start.y because up is (0, 1, 0). A
    // start climbing at 45 degrees towards +z would have its up tilted back by the same angle, to
    // (0, 0.71, -0.71).
    ExpectNear(path.GetNormalAtTime(0), glm::normalize(glm::vec3(0, 1, 0) - start.y * start), 1e-5f, "up at the start");
}

// Carried once round this track the up vector comes back turned; spread over the loop, no step of the ride,
// including the one across the join, turns it by more than a fraction of a degree.
TEST(BezierPathFrame, ClosedPathsJoinWithoutATwistJump) {
    const BezierPath path = Track();
    // At this fineness a turn left unspread at the join would show as a single step of some 39
    // degrees, against the limit of 1.
    constexpr int steps = 2000;
    float largestTurn = 0;
    glm::vec3 previous = path.GetNormalAtTime(0);
    for (int i = 1; i <= steps; ++i) {
        const glm::vec3 normal = path.GetNormalAtTime(static_cast<float>(i) / steps);  // i == steps wraps to 0
        largestTurn = std::max(largestTurn, AngleDegrees(previous, normal));
        previous = normal;
    }
    EXPECT_LT(largestTurn, 1.0f);
    const glm::vec3 direction = path.GetDirectionAtTime(0);
    ExpectNear(path.GetNormalAtTime(0), glm::normalize(glm::vec3(0, 1, 0) - direction.y * direction), 1e-5f,
               "starts from world up");
}

// Roll: how fast the up vector turns about the direction of travel, in degrees per unit of distance.
std::vector<float> RollRates(const BezierPath& path, int steps) {
    std::vector<float> rates;
    const float step = path.length() / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float next = static_cast<float>(i + 1) / static_cast<float>(steps);
        const float middle = (t + next) / 2;  // the turn measured against the middle frame: no error of order step
        // Up crossed with forward gives right, as y cross z gives x. Stop keeps the last sample at
        // the end, where wrapping an open path would take the start's up vector.
        const glm::vec3 right = glm::cross(path.GetNormalAtTime(middle, EndOfPathInstruction::Stop),
                                           path.GetDirectionAtTime(middle, EndOfPathInstruction::Stop));
        const glm::vec3 change = path.GetNormalAtTime(next, EndOfPathInstruction::Stop) -
                                 path.GetNormalAtTime(t, EndOfPathInstruction::Stop);
        // Pitch moves the up vector along the direction and yaw leaves it alone, so the part along
        // right is roll alone. For a small angle that part equals the angle in radians: 0.01 is
        // about 0.57 degrees.
        const float turn = glm::dot(change, right);
        rates.push_back(glm::degrees(turn) / step);
    }
    return rates;
}

// Up vectors turn only as the path pitches and yaws, never rolling about the direction: an open path has no
// roll anywhere, and a closed one rolls just enough, at the same rate all the way round, to meet its start.
TEST(BezierPathFrame, UpVectorsAreRotationMinimising) {
    // Keeping up vectors square to world up instead would roll this curve by up to 11 degrees per unit.
    for (const float rate : RollRates(SCurve(), 200)) EXPECT_NEAR(rate, 0.0f, 0.1f);

    const BezierPath track = Track();
    const std::vector<float> rates = RollRates(track, 200);
    float total = 0;
    for (const float rate : rates) total += rate * track.length() / 200;
    // Without this floor the next check would also pass for a track with no turn at all. The sign
    // depends on which way the track twists, so only the size is tested.
    EXPECT_GT(std::abs(total), 30.0f) << "the track's own turn, spread round it";
    for (const float rate : rates) EXPECT_NEAR(rate, total / track.length(), 0.02f);
}

TEST(BezierPathClosest, FindsTheFractionOfPointsOnAndNearThePath) {
    for (const auto& [name, path] : {std::pair{"track", Track()}, {"s-curve", SCurve()}}) {
        for (const float t : {0.03f, 0.2f, 0.37f, 0.5f, 0.81f, 0.97f}) {
            const glm::vec3 onPath = path.GetPointAtTime(t);
            EXPECT_NEAR(path.GetClosestTimeOnPath(onPath), t, 1e-4f) << name << " on the path at " << t;
            // The normal is square to the direction, so stepping half a unit along it leaves the
            // same point of the path nearest, as long as the curve's radius of bend there is
            // larger than the step.
            const glm::vec3 beside = onPath + 0.5f * path.GetNormalAtTime(t);
            EXPECT_NEAR(path.GetClosestTimeOnPath(beside), t, 1e-3f) << name << " above the path at " << t;
        }
    }
    const BezierPath track = Track();
    // Both 0 and 1 describe this point; the answer must be 0, in keeping with Loop's range, which
    // leaves out 1.
    EXPECT_EQ(track.GetClosestTimeOnPath(track.GetPointAtTime(0)), 0.0f) << "the join of a closed path";
    const BezierPath open = SCurve();
    const glm::vec3 beyond = open.GetPointAtTime(1, EndOfPathInstruction::Stop) + 20.0f * open.GetDirectionAtTime(1, EndOfPathInstruction::Stop);
    EXPECT_EQ(open.GetClosestTimeOnPath(beyond), 1.0f) << "beyond the end of an open path";
}

TEST(BezierPathDegenerate, AnswersWithoutNaNs) {
    const BezierPath empty;
    EXPECT_EQ(empty.length(), 0.0f);
    ExpectNear(empty.GetPointAtTime(0.4f), {0, 0, 0}, 0, "empty");
    EXPECT_EQ(empty.GetRotationAtDistance(3), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(empty.GetClosestTimeOnPath({1, 2, 3}), 0.0f);

    // One anchor, two equal anchors and a closed pair: the length is 0 in each, so a distance
    // cannot be divided by it. The position must still be the anchor, facing +z with +y up.
    for (const BezierPath& point : {BezierPath::ThroughAnchors({{1, 2, 3}}), BezierPath::ThroughAnchors({{1, 2, 3}, {1, 2, 3}}),
                                    BezierPath::ThroughAnchors({{1, 2, 3}, {1, 2, 3}}, true)}) {
        EXPECT_EQ(point.length(), 0.0f);
        ExpectNear(point.GetPointAtDistance(5), {1, 2, 3}, 0, "a path of one point");
        ExpectNear(point.GetDirectionAtTime(1.7f), {0, 0, 1}, 0, "a path of one point");
        ExpectNear(point.GetNormalAtTime(0.2f), {0, 1, 0}, 0, "a path of one point");
    }

    // Handles resting on their anchors: the curve has no derivative at its ends, yet still a direction there.
    const BezierPath corners = BezierPath::ThroughAnchors({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, false, 0);
    EXPECT_NEAR(corners.length(), 20.0f, 1e-3f);
    // The derivative at a cubic's end is three times the gap between anchor and handle, which is 0
    // here, so the direction has to come from something else, such as a farther control point.
    ExpectNear(corners.GetDirectionAtTime(0, EndOfPathInstruction::Stop), {0, 0, 1}, 1e-5f, "start");
    ExpectNear(corners.GetDirectionAtTime(1, EndOfPathInstruction::Stop), {1, 0, 0}, 1e-5f, "end");
    // Half of the 20 units is exactly the corner, where the direction swings from +z to +x. Up is
    // +y on both sides, so the answer holds whichever side is taken.
    ExpectNear(corners.GetNormalAtTime(0.5f), {0, 1, 0}, 1e-5f, "corner");
}

}  // namespace
