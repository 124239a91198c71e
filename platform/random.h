// The engine's uniform random source and the general-purpose generator used for random orderings.
// Both are seedable so that tests and the headless runner can replay a round.
#pragma once

#include <cstdint>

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

// A general-purpose generator (splitmix64: one 64-bit word of state, so making one per card or per
// pick costs nothing); a default-constructed one takes the next seed of a sequence that
// Random::InitState resets, so orderings are reproducible under a fixed seed.
class Rng {
  public:
    Rng();
    explicit Rng(std::uint32_t seed) : state_(seed) {}

    std::uint64_t Next64() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // The high 32 bits of the next output.
    std::uint32_t NextU32() { return static_cast<std::uint32_t>(Next64() >> 32); }
    // A non-negative 31-bit integer.
    int Next() { return static_cast<int>(NextU32() >> 1); }
    // Integer in [0, bound), without bias; 0 for a bound below 1.
    int Below(int bound);

  private:
    std::uint64_t state_;
};

}  // namespace engine
