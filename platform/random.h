// The engine's uniform random source and the general-purpose generator used for random orderings.
// Both are seedable so that tests and the headless runner can replay a round.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // Integer in [minInclusive, maxExclusive); an empty range gives minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive]: both ends can come out.
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1], both ends possible.
    static float Value();
    // Reseeds the uniform source and the seed sequence of new generators.
    static void InitState(std::uint32_t seed);
};

// A general-purpose generator; a default-constructed one takes the next seed of a sequence that
// Random::InitState resets, so orderings are reproducible under a fixed seed.
class Rng {
public:
    Rng();
    explicit Rng(std::uint32_t seed) : engine_(seed) {}
    // A non-negative 31-bit integer.
    int Next() { return static_cast<int>(engine_() & 0x7fffffffu); }

private:
    std::mt19937 engine_;
};

}  // namespace engine
