// A keyframed clip: local position, rotation and scale curves for an object or its named descendants, and timed events.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One sampled pose of a road or a motion; scale is keyed only when some pose is not unit-scaled.
struct Pose {
    glm::vec3 position{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1, 1, 1};
};

class AnimationClip {
public:
    template <class T>
    struct Key {
        float time;
        T value;
    };
    using VectorKeys = std::vector<Key<glm::vec3>>;
    using RotationKeys = std::vector<Key<glm::quat>>;

    // The part of a slerp between two neighbouring rotation keys that does not depend on the fraction, worked out
    // once when the keys are set: sampling is left with the two sines of the fraction.
    struct RotationSpan {
        glm::quat to;  // the later key, negated when that is the short way
        float angle = 0;
        float sinAngle = 0;
        bool linear = false;  // keys so close that the slerp is a plain mix
    };

    // The curves of one transform: `target` is "" for the animator's own object, else a path of child names.
    // An empty channel leaves that property of the transform alone.
    struct Curve {
        std::string target;
        VectorKeys position;
        RotationKeys rotation;
        VectorKeys scale;
        std::vector<RotationSpan> rotationSpans;  // one for each pair of neighbouring rotation keys
    };

    // One curve at one time, as a transform stores it (the rotation normalised), and which channels it keys: the
    // others are left at their defaults and must leave the transform alone.
    struct CurvePose {
        glm::vec3 position{0, 0, 0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1, 1, 1};
        bool hasPosition = false;
        bool hasRotation = false;
        bool hasScale = false;
    };

    struct Event {
        float time;
        std::string name;
        float argument;
    };

    explicit AnimationClip(float length = 1, bool loop = false);

    // Samples `poses` evenly over `duration` (the first at 0, the last at `duration`) into curves for `target`.
    static AnimationClip FromPoses(float duration, std::span<const Pose> poses, std::string target = "");

    // Keys may come in any order; one at the time of an existing key replaces it. Times are clamped to the clip.
    AnimationClip& AddPositionKey(std::string_view target, float time, glm::vec3 value);
    AnimationClip& AddRotationKey(std::string_view target, float time, glm::quat value);
    AnimationClip& AddScaleKey(std::string_view target, float time, glm::vec3 value);
    // An event calls the operation `name` (with `argument`) on the components of the animator's object.
    AnimationClip& AddEvent(float time, std::string name, float argument = 0);

    float length() const { return clipLength; }
    bool loop() const { return looping; }
    const std::vector<Curve>& curves() const { return clipCurves; }
    // Sorted by time; events at the same time keep the order they were added in.
    const std::vector<Event>& events() const { return clipEvents; }

    // Linear between keys (spherical for rotations, the short way), held before the first and after the last.
    static glm::vec3 Sample(const VectorKeys& keys, float time);
    static glm::quat Sample(const RotationKeys& keys, float time);
    // Every curve `stateTime` seconds into a play of the clip, wrapped into it when `wrap`, in the order of
    // curves(). The last time asked is remembered: the animators that play a clip in step (a trainload of
    // passengers cheering together) share one sampling. Valid until the next call.
    const std::vector<CurvePose>& SampleCurves(double stateTime, bool wrap) const;

private:
    Curve& CurveFor(std::string_view target);
    static void MeasureSpans(Curve& curve);
    static glm::quat SampleRotation(const Curve& curve, float time);
    float Clamped(float time) const;

    float clipLength;
    bool looping;
    std::vector<Curve> clipCurves;
    std::vector<Event> clipEvents;
    // The curves at `sampledTime`; sized with the curves, so playing never allocates.
    mutable std::vector<CurvePose> sampled;
    mutable double sampledTime = 0;
    mutable bool sampledLooping = false;
    mutable bool sampledValid = false;
};

}  // namespace engine
