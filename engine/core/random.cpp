/*
 * Draws floats, integers, rotations and directions from one shared generator, so each draw shifts
 * the results of those after it. Rotation and UpwardTilt build on the float Range, taking their
 * draws in separate statements to keep the order fixed.
 */
#include "engine/core/random.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

float Random::Range(float min, float max) {
    if (min > max) std::swap(min, max);
    // Equal bounds return without advancing the generator.
    if (min == max) return min;
    // 24 random bits spread over [0, 1] inclusive: both bounds are reachable.
    const auto bits = static_cast<std::uint32_t>(generator() >> 40);
    const float unit = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    const float value = min + (max - min) * unit;
    // Rounding in the line above can step just past a bound, so the result is clamped.
    return std::fmin(std::fmax(value, min), max);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened before subtracting, because the distance between two ints can exceed the range of
    // int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    std::uniform_int_distribution<std::uint64_t> distribution(0, span - 1);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(distribution(generator)));
}

glm::quat Random::Rotation() {
    // Shoemake's method: uniform over the unit quaternions.
    const float u1 = Value();
    const float u2 = Value() * 2.0f * std::numbers::pi_v<float>;
    const float u3 = Value() * 2.0f * std::numbers::pi_v<float>;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return glm::normalize(glm::quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

glm::vec3 Random::UpwardTilt() {
    const float x = Range(-1.0f, 1.0f);
    const float z = Range(-1.0f, 1.0f);
    // With y fixed at 1 the length is never zero; the furthest lean, (1, 1, 1), still has y of
    // about 0.58.
    return glm::normalize(glm::vec3(x, 1, z));
}

}  // namespace engine
