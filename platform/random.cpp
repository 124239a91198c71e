#include "platform/random.h"

#include <random>

namespace engine {
namespace {

// A fixed start until a runner seeds it (fresh each run, or --seed); tests seed it themselves.
struct RandomState {
    std::mt19937 uniform{12345u};
    std::uint32_t nextSeed = 0x9e3779b9u;
};

RandomState& Randoms() {
    static RandomState state;
    return state;
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Randoms().uniform);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Drawn on a fine integer grid so that both ends are reachable, as the engine's source allows.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> dist(0, kSteps);
    float t = static_cast<float>(dist(Randoms().uniform)) / static_cast<float>(kSteps);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::Value() { return Range(0.0f, 1.0f); }

void Random::InitState(std::uint32_t seed) {
    auto& s = Randoms();
    s.uniform.seed(seed);
    s.nextSeed = seed * 2654435761u + 0x9e3779b9u;
}

Rng::Rng() {
    auto& s = Randoms();
    s.nextSeed = s.nextSeed * 1664525u + 1013904223u;
    state_ = s.nextSeed;
}

int Rng::Below(int bound) {
    if (bound <= 1) return 0;
    // Multiply-and-shift with rejection of the few low products that would favour some results.
    const auto n = static_cast<std::uint32_t>(bound);
    std::uint64_t m = std::uint64_t{NextU32()} * n;
    if (static_cast<std::uint32_t>(m) < n) {
        const std::uint32_t threshold = (0u - n) % n;
        while (static_cast<std::uint32_t>(m) < threshold) m = std::uint64_t{NextU32()} * n;
    }
    return static_cast<int>(m >> 32);
}

}  // namespace engine
