/*
 * Turns anchors into cubic segments and answers position, direction and rotation queries along
 * them. Both factories end in the private constructor, which builds the segment list and then
 * fetches a sample table for it, shared with other paths of identical control points. Queries by
 * distance are first converted to a fraction, the end rule brings that fraction into range, and
 * the table does the look-up. The table pointer is set in every constructor, because the queries
 * dereference it without a check.
 */
#include "engine/path/bezier_path.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <utility>

namespace engine {

namespace {

glm::vec3 DirectionOrZero(glm::vec3 v) {
    const float lengthSquared = glm::dot(v, v);
    // The threshold is on the squared length, so vectors up to about 1e-6 long give exact zero
    // instead of a division by almost nothing. Callers rely on that exact zero when they compare
    // with ==.
    return lengthSquared > 1e-12f ? v / std::sqrt(lengthSquared) : glm::vec3(0);
}

// The direction of the curve through an anchor with neighbours on both sides: the bisector of the angle
// there, so the curve leaves the anchor equally inclined to both chords.
glm::vec3 SmoothDirection(glm::vec3 previous, glm::vec3 anchor, glm::vec3 next) {
    const glm::vec3 toNext = DirectionOrZero(next - anchor);
    const glm::vec3 fromPrevious = DirectionOrZero(anchor - previous);
    // Both chords are unit length before they are added, so a long chord does not outweigh a short
    // one: arriving along +x and leaving along +z gives about (0.707, 0, 0.707).
    const glm::vec3 bisector = DirectionOrZero(toNext + fromPrevious);
    if (bisector != glm::vec3(0)) return bisector;
    return toNext != glm::vec3(0) ? toNext : fromPrevious;  // the path doubles back (or neighbours coincide)
}

// Measuring and sampling a path is its cost; the tables are kept for the process, a few at a time, by their
// exact control points.
std::shared_ptr<const PathSamples> SharedTable(const std::vector<PathSamples::Segment>& segments, bool closed) {
    struct Entry {
        std::vector<PathSamples::Segment> segments;
        bool closed;
        std::shared_ptr<const PathSamples> table;
    };
    static std::vector<Entry> kept;
    constexpr std::size_t Kept = 16;
    for (const Entry& entry : kept) {
        if (entry.closed == closed && entry.segments == segments) return entry.table;
    }
    // Drops the table built earliest, however recently it was matched. Paths still holding it keep
    // it alive through their own pointer; a later path with the same points measures it again.
    if (kept.size() == Kept) kept.erase(kept.begin());
    kept.push_back({segments, closed, std::make_shared<const PathSamples>(segments, closed)});
    return kept.back().table;
}

const std::shared_ptr<const PathSamples>& EmptyTable() {
    static const std::shared_ptr<const PathSamples> empty = std::make_shared<const PathSamples>();
    return empty;
}

}  // namespace

BezierPath::BezierPath() : table(EmptyTable()) {}

BezierPath BezierPath::ThroughAnchors(const std::vector<glm::vec3>& anchors, bool closed, float handleLength) {
    const std::size_t count = anchors.size();
    std::vector<PathAnchor> shaped(count);
    // Handles start on their anchor, which is already the final shape for a single anchor.
    for (std::size_t i = 0; i < count; ++i) shaped[i] = {anchors[i], anchors[i], anchors[i]};
    if (count < 2) return BezierPath(std::move(shaped), closed);

    const auto interior = [&](std::size_t i) { return closed || (i > 0 && i + 1 < count); };
    for (std::size_t i = 0; i < count; ++i) {
        if (!interior(i)) continue;
        // Adding count before subtracting keeps the unsigned index from wrapping below zero: with
        // four anchors, i = 0 gives 3.
        const glm::vec3 previous = anchors[(i + count - 1) % count];
        const glm::vec3 next = anchors[(i + 1) % count];
        const glm::vec3 direction = SmoothDirection(previous, anchors[i], next);
        // Both handles share one line through the anchor but scale with their own chord: chords of
        // 2 and 4 with handleLength 0.25 reach 0.5 back and 1 forward.
        shaped[i].inHandle = anchors[i] - direction * (glm::length(anchors[i] - previous) * handleLength);
        shaped[i].outHandle = anchors[i] + direction * (glm::length(next - anchors[i]) * handleLength);
    }
    if (!closed) {
        // An open end has one neighbour: its handle points at that neighbour's facing handle (at the neighbour
        // itself when it is the other end) and reaches as far as an interior handle would.
        const auto aimEnd = [handleLength](PathAnchor& end, glm::vec3 aim, glm::vec3 neighbour) {
            const glm::vec3 direction = DirectionOrZero(aim - end.position);
            end.inHandle = end.outHandle = end.position;
            return end.position + direction * (glm::length(neighbour - end.position) * handleLength);
        };
        PathAnchor& first = shaped.front();
        PathAnchor& last = shaped.back();
        // Reads handles set by the loop above, so the ends must be shaped after it.
        const glm::vec3 firstAim = count > 2 ? shaped[1].inHandle : shaped[1].position;
        const glm::vec3 lastAim = count > 2 ? shaped[count - 2].outHandle : shaped[count - 2].position;
        first.outHandle = aimEnd(first, firstAim, shaped[1].position);
        last.inHandle = aimEnd(last, lastAim, shaped[count - 2].position);
    }
    return BezierPath(std::move(shaped), closed);
}

BezierPath BezierPath::WithHandles(std::vector<PathAnchor> anchors, bool closed) {
    return BezierPath(std::move(anchors), closed);
}

BezierPath::BezierPath(std::vector<PathAnchor> anchors, bool isLoop)
    : anchorPoints(std::move(anchors)), table(EmptyTable()), closed(isLoop) {
    const std::size_t count = anchorPoints.size();
    if (count == 0) return;
    if (count == 1) {
        const glm::vec3 only = anchorPoints[0].position;
        // The segment list stays empty here, so segmentCount() is 0 while queries still find a
        // table.
        table = SharedTable({{only, only, only, only}}, false);  // no segment: a table that stays on the anchor
        return;
    }
    // A closed path gets one more segment, from the last anchor back to the first: four anchors
    // give four segments, or three when open.
    const std::size_t segmentTotal = closed ? count : count - 1;
    for (std::size_t i = 0; i < segmentTotal; ++i) {
        const PathAnchor& from = anchorPoints[i];
        const PathAnchor& to = anchorPoints[(i + 1) % count];
        segments.push_back({from.position, from.outHandle, to.inHandle, to.position});
    }
    table = SharedTable(segments, closed);
}

PathSample BezierPath::SampleAtTime(float t, EndOfPathInstruction rule) const {
    return table->At(ApplyEndOfPath(t, rule));
}

float BezierPath::TimeAtDistance(float distance) const {
    const float total = table->length();
    // The result may lie outside 0 to 1, and the end rule settles it later: 25 along a path of
    // length 20 gives 1.25, which Loop reads as 0.25, Reverse as 0.75 and Stop as 1.
    return total > 0 ? distance / total : 0.0f;
}

glm::vec3 BezierPath::GetPointAtTime(float t, EndOfPathInstruction rule) const {
    return table->PointAt(ApplyEndOfPath(t, rule));
}

glm::vec3 BezierPath::GetPointAtDistance(float distance, EndOfPathInstruction rule) const {
    return GetPointAtTime(TimeAtDistance(distance), rule);
}

glm::vec3 BezierPath::GetDirectionAtTime(float t, EndOfPathInstruction rule) const {
    return SampleAtTime(t, rule).tangent();
}

glm::vec3 BezierPath::GetDirectionAtDistance(float distance, EndOfPathInstruction rule) const {
    return GetDirectionAtTime(TimeAtDistance(distance), rule);
}

glm::vec3 BezierPath::GetNormalAtTime(float t, EndOfPathInstruction rule) const {
    return SampleAtTime(t, rule).normal();
}

glm::quat BezierPath::GetRotationAtTime(float t, EndOfPathInstruction rule) const {
    return SampleAtTime(t, rule).rotation;
}

glm::quat BezierPath::GetRotationAtDistance(float distance, EndOfPathInstruction rule) const {
    return GetRotationAtTime(TimeAtDistance(distance), rule);
}

float BezierPath::GetClosestTimeOnPath(glm::vec3 point) const {
    const float t = table->ClosestTime(point);
    return closed && t >= 1 ? 0.0f : t;
}

}  // namespace engine
