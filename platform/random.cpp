#include "platform/random.h"

namespace engine {
namespace {

struct RandomState {
    std::mt19937 uniform{12345u};
    std::uint32_t nextSeed = 0x9e3779b9u;
};

RandomState& State() {
    static RandomState state;
    return state;
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(State().uniform);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Drawn on a fine integer grid so that both ends are reachable, as the engine's source allows.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> dist(0, kSteps);
    float t = static_cast<float>(dist(State().uniform)) / static_cast<float>(kSteps);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::Value() { return Range(0.0f, 1.0f); }

void Random::InitState(std::uint32_t seed) {
    auto& s = State();
    s.uniform.seed(seed);
    s.nextSeed = seed * 2654435761u + 0x9e3779b9u;
}

Rng::Rng() {
    auto& s = State();
    s.nextSeed = s.nextSeed * 1664525u + 1013904223u;
    engine_.seed(s.nextSeed);
}

}  // namespace engine
