// The engine's one random generator: seedable; floats with both bounds included, ints with the upper bound excluded.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : generator(seed) {}

    void Seed(std::uint64_t seed) { generator.seed(seed); }
    // A float in [min, max] (the bounds may come in either order).
    float Range(float min, float max);
    // An int in [min, max); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    // A rotation drawn uniformly over all orientations.
    glm::quat Rotation();
    // A unit direction tilted up and to a random side, how knocked props fly: (x, 1, z) normalised, with x and
    // z in [-1, 1], x drawn first.
    glm::vec3 UpwardTilt();

private:
    std::mt19937_64 generator;
};

}  // namespace engine
