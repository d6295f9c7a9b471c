// The smooth track a wagon rides: cubic Bézier segments through anchor points, sampled by arc length so the
// point, direction and rotation at a fraction of the length are constant-time look-ups.
#pragma once

#include "engine/path/end_of_path_instruction.h"
#include "engine/path/path_samples.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {

// An anchor the path passes through, with the two handles that shape the curve on either side of it.
// All three are points in world space (not offsets).
struct PathAnchor {
    glm::vec3 position{0, 0, 0};
    glm::vec3 inHandle{0, 0, 0};   // pulls the segment that arrives at this anchor
    glm::vec3 outHandle{0, 0, 0};  // pulls the segment that leaves it
};

// Everything is in world space. A fraction t runs from the first anchor (0) to the end (1), proportional to
// distance along the curve. The frame at a point faces along the path (+z forward) with the path's up as +y;
// up vectors are rotation-minimising, starting from world up at t = 0, so a flat path is never rolled.
// An empty path (no anchors) answers the origin facing +z; a single anchor answers that anchor.
class BezierPath {
public:
    // Handle reach, as a fraction of the distance to the neighbouring anchor, that turns four anchors on a
    // circle into the usual close Bézier circle: (4/3)(1 - sqrt(1/2)).
    static constexpr float DefaultHandleLength = 0.39052429f;

    BezierPath();

    // A smooth path through `anchors`: each handle lies along the bisector of the angle at its anchor and
    // reaches `handleLength` times the distance to the neighbour on its side (greater = rounder, 0 = corners).
    // The ends of an open path aim their handles at the neighbouring handle.
    static BezierPath ThroughAnchors(const std::vector<glm::vec3>& anchors, bool closed = false,
                                     float handleLength = DefaultHandleLength);
    // A path with every handle given. On an open path the first anchor's in handle and the last anchor's out
    // handle are not used.
    static BezierPath WithHandles(std::vector<PathAnchor> anchors, bool closed = false);

    const std::vector<PathAnchor>& anchors() const { return anchorPoints; }
    bool isClosed() const { return closed; }
    int segmentCount() const { return static_cast<int>(segments.size()); }
    // The four control points of segment `index` (0 .. segmentCount() - 1).
    const PathSamples::Segment& segment(int index) const { return segments[static_cast<std::size_t>(index)]; }

    // Total length along the curve.
    float length() const { return table->length(); }

    glm::vec3 GetPointAtTime(float t, EndOfPathInstruction rule = EndOfPathInstruction::Loop) const;
    glm::vec3 GetPointAtDistance(float distance, EndOfPathInstruction rule = EndOfPathInstruction::Loop) const;
    // Unit direction of travel.
    glm::vec3 GetDirectionAtTime(float t, EndOfPathInstruction rule = EndOfPathInstruction::Loop) const;
    glm::vec3 GetDirectionAtDistance(float distance, EndOfPathInstruction rule = EndOfPathInstruction::Loop) const;
    // Unit up vector, perpendicular to the direction.
    glm::vec3 GetNormalAtTime(float t, EndOfPathInstruction rule = EndOfPathInstruction::Loop) const;
    // Forward (+z) along the direction, up (+y) along the normal.
    glm::quat GetRotationAtTime(float t, EndOfPathInstruction rule = EndOfPathInstruction::Loop) const;
    glm::quat GetRotationAtDistance(float distance, EndOfPathInstruction rule = EndOfPathInstruction::Loop) const;

    // The fraction of the point on the path nearest to `point` (scans the samples; not meant for every frame).
    // On a closed path the join answers 0.
    float GetClosestTimeOnPath(glm::vec3 point) const;

private:
    BezierPath(std::vector<PathAnchor> anchors, bool closed);
    PathSample SampleAtTime(float t, EndOfPathInstruction rule) const;
    float TimeAtDistance(float distance) const;

    std::vector<PathAnchor> anchorPoints;
    std::vector<PathSamples::Segment> segments;
    // Shared by every path of the process with the same control points (a reload rebuilds the same road).
    std::shared_ptr<const PathSamples> table;
    bool closed = false;
};

}  // namespace engine
