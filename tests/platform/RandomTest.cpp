/*
 * Pins down the random generator's exact output, so that a seed keeps giving the same draws. Rng
 * is checked against known splitmix64 values, and generators made without a seed against the seeds
 * that Random hands out in order after InitState. Since that seed sequence is shared state, the
 * test resets it before relying on it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/random.h"

using engine::Random;
using engine::Rng;

namespace {

TEST(Rng, DrawsTheSplitmix64Sequence) {
    // The published reference outputs of splitmix64 seeded with 1234567.
    Rng rng(1234567);
    const std::vector<std::uint64_t> expected = {6457827717110365317ull, 3203168211198807973ull, 9817491932198370423ull,
                                                 4593380528125082431ull, 16408922859458223821ull};
    for (std::uint64_t value : expected) EXPECT_EQ(rng.Next64(), value);
}

TEST(Rng, DefaultGeneratorsTakeTheSeedSequenceThatInitStateResets) {
    // After InitState(5) the sequence gives 1589795765, then 1904523664.
    Random::InitState(5);
    // The order of declaration counts: first takes the first seed of the sequence, second the
    // next.
    Rng first, second;
    Rng expectedFirst(1589795765u), expectedSecond(1904523664u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(first.Next64(), expectedFirst.Next64());
        EXPECT_EQ(second.Next64(), expectedSecond.Next64());
    }
    Random::InitState(5);
    Rng again;
    EXPECT_EQ(again.Next64(), Rng(1589795765u).Next64());
}

TEST(Rng, BelowStaysInRangeEvenly) {
    Rng rng(42);
    // Ranges of one value or none draw nothing.
    Rng untouched(42);
    EXPECT_EQ(rng.Below(1), 0);
    EXPECT_EQ(rng.Below(0), 0);
    EXPECT_EQ(rng.Below(-3), 0);
    // Both generators began at 42, so equal outputs show that the three calls above consumed
    // nothing.
    EXPECT_EQ(rng.Next64(), untouched.Next64());

    for (int bound : {2, 5, 15, 75}) {
        std::vector<int> counts(static_cast<std::size_t>(bound), 0);
        // This gives 2000 expected hits per value, so the limits below allow 10% either way. The
        // fixed seed makes the counts the same on every run.
        const int draws = 2000 * bound;
        for (int i = 0; i < draws; ++i) {
            const int v = rng.Below(bound);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, bound);
            ++counts[static_cast<std::size_t>(v)];
        }
        for (int c : counts) {
            EXPECT_GT(c, 1800) << "bound " << bound;
            EXPECT_LT(c, 2200) << "bound " << bound;
        }
    }
    // Next is the top 31 bits of the top half.
    Rng a(7), b(7);
    // Shifting 64 bits right by 33 leaves 31, so the result fits an int and is never negative.
    EXPECT_EQ(a.Next(), static_cast<int>(b.Next64() >> 33));
}

}  // namespace
