#include "engine/path/path_samples.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Build-time measuring: each segment is cut into pieces of about this length (within the bounds below) and
// its length is the sum of the chords; for a quarter circle at the minimum this is within 1e-5 of the arc.
constexpr double FineStep = 0.01;
constexpr int MinFineSteps = 64;
constexpr int MaxFineSteps = 4096;
// The run-time table: at most this far apart, at least this many per segment, never more than the cap
// (at the cap a 10 km track still gets a sample every 4 cm).
constexpr double MaxSpacing = 0.1;
constexpr std::size_t MinSamplesPerSegment = 64;
constexpr std::size_t MaxIntervals = std::size_t{1} << 18;
constexpr float TinySquared = 1e-12f;

// A fine point by its segment and step: its Bézier parameter within the segment is step / steps.
struct FineStepOf {
    std::size_t segment;
    int step;
};

// A sample while the table is being built: direction and up kept apart until both are final.
struct TableFrame {
    glm::vec3 point{0, 0, 0};
    glm::vec3 tangent{0, 0, 1};
    glm::vec3 normal{0, 1, 0};
};

// A segment's control points in double precision, converted once rather than at every point measured.
using ExactSegment = std::array<glm::dvec3, 4>;

ExactSegment Exact(const PathSamples::Segment& segment) {
    return {glm::dvec3(segment[0]), glm::dvec3(segment[1]), glm::dvec3(segment[2]), glm::dvec3(segment[3])};
}

glm::dvec3 Evaluate(const ExactSegment& p, double u) {
    const double v = 1 - u;
    return p[0] * (v * v * v) + p[1] * (3 * v * v * u) + p[2] * (3 * v * u * u) + p[3] * (u * u * u);
}

glm::dvec3 Derivative(const ExactSegment& p, double u) {
    const double v = 1 - u;
    return 3.0 * ((p[1] - p[0]) * (v * v) + (p[2] - p[1]) * (2 * v * u) + (p[3] - p[2]) * (u * u));
}

// Unit vector, or zero for a vector too short to have a direction.
glm::vec3 DirectionOrZero(glm::vec3 v) {
    const float lengthSquared = glm::dot(v, v);
    return lengthSquared > TinySquared ? v / std::sqrt(lengthSquared) : glm::vec3(0);
}

bool IsZero(glm::vec3 v) { return glm::dot(v, v) <= TinySquared; }

// `v` with its part along the unit vector `axis` removed, normalised (zero when nothing is left).
glm::vec3 Perpendicular(glm::vec3 v, glm::vec3 axis) { return DirectionOrZero(v - glm::dot(v, axis) * axis); }

// The up vector for a frame that faces `tangent` and is only pitched, never rolled, from world up; a path
// that starts straight up or down gets the up a flat frame pitched by 90 degrees would have.
glm::vec3 StartNormal(glm::vec3 tangent) {
    glm::vec3 normal = Perpendicular({0, 1, 0}, tangent);
    if (IsZero(normal)) normal = Perpendicular({0, 0, tangent.y > 0 ? -1.0f : 1.0f}, tangent);
    if (IsZero(normal)) normal = Perpendicular({1, 0, 0}, tangent);
    return normal;
}

// Frames at equal distances along the segments (direction from the curve's derivative, up not yet set), and
// the total length.
std::vector<TableFrame> FramesByDistance(const std::vector<PathSamples::Segment>& segments, float& totalLength) {
    std::vector<ExactSegment> exact;
    std::vector<int> stepCounts;
    exact.reserve(segments.size());
    stepCounts.reserve(segments.size());
    std::size_t fineCount = 1;
    for (const PathSamples::Segment& segment : segments) {
        const double polygon = glm::length(glm::dvec3(segment[1] - segment[0])) +
                               glm::length(glm::dvec3(segment[2] - segment[1])) +
                               glm::length(glm::dvec3(segment[3] - segment[2]));
        const int steps = static_cast<int>(std::clamp(std::ceil(polygon / FineStep), double{MinFineSteps},
                                                      double{MaxFineSteps}));
        exact.push_back(Exact(segment));
        stepCounts.push_back(steps);
        fineCount += static_cast<std::size_t>(steps);
    }
    // The distances of the fine points from the start: the path's start, then steps 1..steps of each segment. Only
    // the distances are kept (half the memory of keeping the parameters too, which the walk below recomputes).
    std::vector<double> fine;
    fine.reserve(fineCount);
    fine.push_back(0);
    double distance = 0;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const ExactSegment& segment = exact[s];
        const int steps = stepCounts[s];
        glm::dvec3 previous = Evaluate(segment, 0);
        for (int i = 1; i <= steps; ++i) {
            const double u = static_cast<double>(i) / steps;
            const glm::dvec3 point = Evaluate(segment, u);
            distance += glm::length(point - previous);
            fine.push_back(distance);
            previous = point;
        }
    }
    totalLength = static_cast<float>(distance);

    std::size_t intervals = 1;
    if (distance > 0) {
        const auto bySpacing = static_cast<std::size_t>(std::ceil(distance / MaxSpacing));
        intervals = std::min(std::max(bySpacing, MinSamplesPerSegment * segments.size()), MaxIntervals);
    }
    // Segment index + the Bézier parameter within it, for a fine point and for the one after it.
    const auto parameterOf = [&](FineStepOf at) {
        return static_cast<double>(at.segment) + static_cast<double>(at.step) / stepCounts[at.segment];
    };
    const auto after = [&](FineStepOf at) {
        return at.step < stepCounts[at.segment] ? FineStepOf{at.segment, at.step + 1} : FineStepOf{at.segment + 1, 1};
    };
    std::vector<TableFrame> samples(intervals + 1);
    std::size_t j = 0;  // fine[j] .. fine[j + 1] holds the distance being placed
    FineStepOf at{0, 0};  // fine[j]'s
    for (std::size_t k = 0; k <= intervals; ++k) {
        const double target = distance * static_cast<double>(k) / static_cast<double>(intervals);
        while (j + 2 < fine.size() && fine[j + 1] < target) {
            ++j;
            at = after(at);
        }
        const double span = fine[j + 1] - fine[j];
        const double fraction = span > 0 ? std::clamp((target - fine[j]) / span, 0.0, 1.0) : 0.0;
        const double from = parameterOf(at);
        const double parameter = from + (parameterOf(after(at)) - from) * fraction;
        const std::size_t s = std::min(static_cast<std::size_t>(parameter), segments.size() - 1);
        const double u = parameter - static_cast<double>(s);
        samples[k].point = glm::vec3(Evaluate(exact[s], u));
        samples[k].tangent = DirectionOrZero(glm::vec3(Derivative(exact[s], u)));
    }
    return samples;
}

// Where a handle sits on its anchor the curve's derivative vanishes; the direction is then taken from the
// neighbouring points, and a path without any extent faces +z.
void FixDegenerateTangents(std::vector<TableFrame>& samples) {
    const std::size_t last = samples.size() - 1;
    for (std::size_t k = 0; k <= last; ++k) {
        if (!IsZero(samples[k].tangent)) continue;
        const glm::vec3 ahead = samples[std::min(k + 1, last)].point;
        const glm::vec3 behind = samples[k == 0 ? 0 : k - 1].point;
        samples[k].tangent = DirectionOrZero(ahead - behind);
    }
    glm::vec3 carried(0);
    for (TableFrame& sample : samples) {
        if (IsZero(sample.tangent)) sample.tangent = carried;
        else carried = sample.tangent;
    }
    carried = glm::vec3(0, 0, 1);
    for (auto sample = samples.rbegin(); sample != samples.rend(); ++sample) {
        if (IsZero(sample->tangent)) sample->tangent = carried;
        else carried = sample->tangent;
    }
}

// Rotation-minimising frames by double reflection: the up vector turns only as much as the direction forces
// it to, so a flat path keeps world up and a hill pitches it without roll.
void TransportNormals(std::vector<TableFrame>& samples) {
    samples[0].normal = StartNormal(samples[0].tangent);
    for (std::size_t k = 0; k + 1 < samples.size(); ++k) {
        const TableFrame& from = samples[k];
        TableFrame& to = samples[k + 1];
        glm::vec3 normal = from.normal;
        const glm::vec3 v1 = to.point - from.point;
        const float c1 = glm::dot(v1, v1);
        glm::vec3 reflectedTangent = from.tangent;
        if (c1 > TinySquared) {
            normal -= (2 / c1) * glm::dot(v1, normal) * v1;
            reflectedTangent -= (2 / c1) * glm::dot(v1, reflectedTangent) * v1;
        }
        const glm::vec3 v2 = to.tangent - reflectedTangent;
        const float c2 = glm::dot(v2, v2);
        if (c2 > TinySquared) normal -= (2 / c2) * glm::dot(v2, normal) * v2;
        normal = Perpendicular(normal, to.tangent);
        to.normal = IsZero(normal) ? StartNormal(to.tangent) : normal;
    }
}

// Around a closed path the transported up vector comes back turned about the direction; that turn is spread
// evenly over the whole loop so the end meets the start without a jump.
void CloseNormals(std::vector<TableFrame>& samples) {
    const TableFrame& end = samples.back();
    const glm::vec3 start = Perpendicular(samples.front().normal, end.tangent);
    if (IsZero(start)) return;
    const float mismatch = std::atan2(glm::dot(glm::cross(end.normal, start), end.tangent), glm::dot(end.normal, start));
    const auto last = static_cast<float>(samples.size() - 1);
    for (std::size_t k = 1; k < samples.size(); ++k) {
        TableFrame& sample = samples[k];
        const float angle = mismatch * (static_cast<float>(k) / last);
        const glm::vec3 turned = sample.normal * std::cos(angle) + glm::cross(sample.tangent, sample.normal) * std::sin(angle);
        sample.normal = Perpendicular(turned, sample.tangent);
    }
}

// Forward along the tangent, up along the normal (left-handed: right = up x forward); neighbouring rotations
// are kept on the same side of the quaternion sphere so blending between them takes the short way.
PathSample ToSample(const TableFrame& frame, const PathSample* previous) {
    const glm::vec3 right = glm::cross(frame.normal, frame.tangent);
    glm::quat rotation = glm::normalize(glm::quat_cast(glm::mat3(right, frame.normal, frame.tangent)));
    if (previous && glm::dot(rotation, previous->rotation) < 0) rotation = -rotation;
    return {frame.point, rotation};
}

}  // namespace

PathSamples::PathSamples() : samples(2) {}

PathSamples::PathSamples(const std::vector<Segment>& segments, bool closed) {
    if (segments.empty()) {
        samples.resize(2);
        return;
    }
    std::vector<TableFrame> frames = FramesByDistance(segments, totalLength);
    FixDegenerateTangents(frames);
    TransportNormals(frames);
    if (closed) CloseNormals(frames);
    samples.reserve(frames.size());
    for (const TableFrame& frame : frames) samples.push_back(ToSample(frame, samples.empty() ? nullptr : &samples.back()));
}

PathSamples::Position PathSamples::Locate(float t) const {
    const std::size_t last = samples.size() - 1;
    if (!(t > 0)) t = 0;  // also not-a-number
    if (!(t < 1)) t = 1;
    // The samples are equally far apart, so the fraction names its neighbours directly.
    const double position = static_cast<double>(t) * static_cast<double>(last);
    const std::size_t index = std::min(static_cast<std::size_t>(position), last - 1);
    return {index, static_cast<float>(position - static_cast<double>(index))};
}

glm::vec3 PathSamples::PointAt(float t) const {
    const auto [index, fraction] = Locate(t);
    const glm::vec3 a = samples[index].point;
    return a + (samples[index + 1].point - a) * fraction;
}

PathSample PathSamples::At(float t) const {
    const auto [index, fraction] = Locate(t);
    const PathSample& a = samples[index];
    const PathSample& b = samples[index + 1];
    // Neighbouring frames differ by a small turn, where a normalised blend is as good as a spherical one.
    return {a.point + (b.point - a.point) * fraction,
            glm::normalize(a.rotation + (b.rotation - a.rotation) * fraction)};
}

float PathSamples::ClosestTime(glm::vec3 point) const {
    const std::size_t last = samples.size() - 1;
    float bestDistance = std::numeric_limits<float>::infinity();
    double bestPosition = 0;
    for (std::size_t k = 0; k < last; ++k) {
        const glm::vec3 a = samples[k].point;
        const glm::vec3 chord = samples[k + 1].point - a;
        const float chordSquared = glm::dot(chord, chord);
        const float along = chordSquared > 0 ? std::clamp(glm::dot(point - a, chord) / chordSquared, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 offset = a + chord * along - point;
        const float distanceSquared = glm::dot(offset, offset);
        if (distanceSquared < bestDistance) {
            bestDistance = distanceSquared;
            bestPosition = static_cast<double>(k) + along;
        }
    }
    return static_cast<float>(bestPosition / static_cast<double>(last));
}

}  // namespace engine
