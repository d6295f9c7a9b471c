/*
 * Stores position, rotation and scale keys per target, sorted by time, and blends neighbouring
 * keys to give a pose at any moment. Adding a key goes through CurveFor and Insert; rotation keys
 * also refresh the spans, the per-gap values that SampleRotation relies on. SampleCurves evaluates
 * every target into one shared buffer and reuses it while time and wrapping stay the same, so each
 * change to a curve must mark that buffer stale.
 */
#include "engine/anim/animation_clip.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Keeps keys sorted with no two at the same time: a key at an existing time replaces its value.
// The binary searches in sampling depend on this order.
template <class T>
void Insert(std::vector<AnimationClip::Key<T>>& keys, float time, T value) {
    const auto at = std::lower_bound(keys.begin(), keys.end(), time, [](const auto& key, float t) { return key.time < t; });
    if (at != keys.end() && at->time == time) {
        at->value = value;
    } else {
        keys.insert(at, {time, value});
    }
}

// The key at or before `time` and the fraction of the way to the next one.
template <class T>
std::pair<std::size_t, float> Locate(const std::vector<AnimationClip::Key<T>>& keys, float time) {
    // The time must lie strictly between the first and last key, which callers ensure by returning
    // early at both ends; otherwise before or after would fall outside the list. With keys at 0, 1
    // and 3, time 2 gives index 1 and fraction 0.5.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& key) { return t < key.time; });
    const std::size_t after = static_cast<std::size_t>(next - keys.begin());
    const std::size_t before = after - 1;
    const float span = keys[after].time - keys[before].time;
    return {before, span > 0 ? (time - keys[before].time) / span : 0.0f};
}

}  // namespace

// A negative or non-finite length becomes 0, so Clamped has a valid range to work with.
AnimationClip::AnimationClip(float length, bool loop)
    : clipLength(std::isfinite(length) ? std::max(length, 0.0f) : 0.0f), looping(loop) {}

AnimationClip AnimationClip::FromPoses(float duration, std::span<const Pose> poses, std::string target) {
    AnimationClip clip(duration);
    Curve& curve = clip.CurveFor(target);
    // Scale keys are made only if some pose is not at scale 1; without them SampleCurves reports
    // hasScale as false.
    const bool scaled = std::any_of(poses.begin(), poses.end(), [](const Pose& pose) { return pose.scale != glm::vec3(1); });
    const std::size_t count = poses.size();
    curve.position.reserve(count);
    curve.rotation.reserve(count);
    if (scaled) curve.scale.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The last pose lands exactly on the end, so the clip's last frame is the road's last sample.
        const float time = count > 1 ? clip.clipLength * static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        // Times rise with the index, so keys are appended without a search: five poses over 2
        // seconds land at 0, 0.5, 1, 1.5 and 2.
        curve.position.push_back({time, poses[i].position});
        curve.rotation.push_back({time, glm::normalize(poses[i].rotation)});
        if (scaled) curve.scale.push_back({time, poses[i].scale});
    }
    MeasureSpans(curve);
    return clip;
}

AnimationClip& AnimationClip::AddPositionKey(std::string_view target, float time, glm::vec3 value) {
    sampledValid = false;
    Insert(CurveFor(target).position, Clamped(time), value);
    return *this;
}

AnimationClip& AnimationClip::AddRotationKey(std::string_view target, float time, glm::quat value) {
    sampledValid = false;
    Curve& curve = CurveFor(target);
    Insert(curve.rotation, Clamped(time), glm::normalize(value));
    // The new key changes the gaps on both sides and shifts later indices, so the spans are
    // rebuilt before the next sample.
    MeasureSpans(curve);
    return *this;
}

AnimationClip& AnimationClip::AddScaleKey(std::string_view target, float time, glm::vec3 value) {
    sampledValid = false;
    Insert(CurveFor(target).scale, Clamped(time), value);
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string name, float argument) {
    const float at = Clamped(time);
    // The upper bound places an event after those already at the same time, so ties keep the order
    // they were added in.
    const auto place =
        std::upper_bound(clipEvents.begin(), clipEvents.end(), at, [](float t, const Event& event) { return t < event.time; });
    clipEvents.insert(place, {at, std::move(name), argument});
    return *this;
}

glm::vec3 AnimationClip::Sample(const VectorKeys& keys, float time) {
    if (keys.empty()) return glm::vec3(0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto [index, fraction] = Locate(keys, time);
    return glm::mix(keys[index].value, keys[index + 1].value, fraction);
}

glm::quat AnimationClip::Sample(const RotationKeys& keys, float time) {
    if (keys.empty()) return glm::quat(1, 0, 0, 0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto [index, fraction] = Locate(keys, time);
    return glm::slerp(keys[index].value, keys[index + 1].value, fraction);
}

// The same steps as glm::slerp, with those that depend only on the two keys done beforehand, so a sample is the
// same to the bit as Sample's.
void AnimationClip::MeasureSpans(Curve& curve) {
    const RotationKeys& keys = curve.rotation;
    // One span per gap: n keys have n - 1, and span i joins key i to key i + 1.
    curve.rotationSpans.resize(keys.empty() ? 0 : keys.size() - 1);
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        RotationSpan& span = curve.rotationSpans[i];
        span = RotationSpan{keys[i + 1].value};
        float cosTheta = glm::dot(keys[i].value, keys[i + 1].value);
        // A quaternion and its negative are the same rotation; flipping the target when the dot
        // product is negative takes the shorter arc.
        if (cosTheta < 0) {
            span.to = -keys[i + 1].value;
            cosTheta = -cosTheta;
        }
        // Nearly equal keys have an angle close to 0, and dividing by its sine would be unstable,
        // so they are blended linearly.
        if (cosTheta > 1 - glm::epsilon<float>()) {
            span.linear = true;
            continue;
        }
        span.angle = std::acos(cosTheta);
        span.sinAngle = std::sin(span.angle);
    }
}

glm::quat AnimationClip::SampleRotation(const Curve& curve, float time) {
    const RotationKeys& keys = curve.rotation;
    if (keys.empty()) return glm::quat(1, 0, 0, 0);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto [index, a] = Locate(keys, time);
    const glm::quat& x = keys[index].value;
    const RotationSpan& span = curve.rotationSpans[index];
    const glm::quat& z = span.to;
    if (span.linear) return glm::quat(glm::mix(x.w, z.w, a), glm::mix(x.x, z.x, a), glm::mix(x.y, z.y, a), glm::mix(x.z, z.z, a));
    // The weights follow the arc: for keys 90 degrees apart the angle is pi/4, and halfway both
    // weights are sin(pi/8) / sin(pi/4), about 0.541.
    return (std::sin((1 - a) * span.angle) * x + std::sin(a * span.angle) * z) / span.sinAngle;
}

const std::vector<AnimationClip::CurvePose>& AnimationClip::SampleCurves(double stateTime, bool wrap) const {
    // The returned reference is to the shared buffer, so a call with another time overwrites what
    // an earlier caller still holds. Being const does not make concurrent calls on one clip
    // independent.
    if (sampledValid && sampledTime == stateTime && sampledLooping == wrap) return sampled;
    const double length = clipLength;
    // The remainder is taken in double, before narrowing, to keep precision at large times. With
    // length 2, time 5.5 wraps to 1.5 and time 2 to 0; unwrapped times past the end hold the last
    // key.
    const auto time = static_cast<float>(wrap && length > 0 ? std::fmod(stateTime, length) : stateTime);
    for (std::size_t i = 0; i < clipCurves.size(); ++i) {
        const Curve& curve = clipCurves[i];
        CurvePose& pose = sampled[i];
        pose.hasPosition = !curve.position.empty();
        pose.hasRotation = !curve.rotation.empty();
        pose.hasScale = !curve.scale.empty();
        if (pose.hasPosition) pose.position = Sample(curve.position, time);
        // The linear blend comes out slightly shorter than unit length, so the result is
        // normalized.
        if (pose.hasRotation) pose.rotation = glm::normalize(SampleRotation(curve, time));
        if (pose.hasScale) pose.scale = Sample(curve.scale, time);
    }
    sampledTime = stateTime;
    sampledLooping = wrap;
    sampledValid = true;
    return sampled;
}

AnimationClip::Curve& AnimationClip::CurveFor(std::string_view target) {
    for (Curve& curve : clipCurves) {
        if (curve.target == target) return curve;
    }
    clipCurves.push_back({std::string(target), {}, {}, {}, {}});
    // SampleCurves writes by curve index, so the buffer must grow with the list. Growing it may
    // move it, which ends the use of references returned earlier.
    sampled.resize(clipCurves.size());
    return clipCurves.back();
}

// Times outside the clip move to its nearest end, and non-finite ones to 0, so stored key and
// event times are always ordered numbers.
float AnimationClip::Clamped(float time) const { return std::isfinite(time) ? std::clamp(time, 0.0f, clipLength) : 0.0f; }

}  // namespace engine
