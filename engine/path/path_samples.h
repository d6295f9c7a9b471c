// The evenly spaced (by arc length) table of points and frames a path is sampled from at run time.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

// One sample along the path: a point on the curve and the frame there, whose forward (+z) is the direction
// of travel and whose up (+y) is the path's normal.
struct PathSample {
    glm::vec3 point{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};

    glm::vec3 tangent() const { return rotation * glm::vec3(0, 0, 1); }
    glm::vec3 normal() const { return rotation * glm::vec3(0, 1, 0); }
};

class PathSamples {
public:
    using Segment = std::array<glm::vec3, 4>;  // anchor, its out handle, the next anchor's in handle, next anchor

    // Samples at the origin facing +z: what an empty path answers.
    PathSamples();
    // Measures the cubic segments (in order; `closed` means the last one ends where the first begins) and lays
    // samples at equal distances along them, with rotation-minimising up vectors that start from world up.
    PathSamples(const std::vector<Segment>& segments, bool closed);

    float length() const { return totalLength; }
    std::size_t size() const { return samples.size(); }
    const PathSample& operator[](std::size_t index) const { return samples[index]; }

    // The sample at fraction `t` of the length, interpolated between its two table neighbours; `t` is clamped
    // to [0, 1]. Constant time, no allocation.
    PathSample At(float t) const;
    // Only the point of At(t).
    glm::vec3 PointAt(float t) const;
    // The fraction of the point on the path nearest to `point` (a scan over the whole table).
    float ClosestTime(glm::vec3 point) const;

private:
    struct Position {
        std::size_t index;  // the sample before t; index + 1 is the one after
        float fraction;     // how far t is between them
    };
    Position Locate(float t) const;

    std::vector<PathSample> samples;
    float totalLength = 0;
};

}  // namespace engine
