// A set of ball numbers 0 to 75, one bit each: membership and insertion in constant time.
#pragma once

#include <cstdint>

class CalledNumberSet {
  public:
    static constexpr int kMax = 75;

    bool Has(int number) const {
        if (number < 0 || number > kMax) return false;
        return (words_[number >> 6] >> (number & 63)) & 1u;
    }
    void Add(int number) {
        if (number < 0 || number > kMax) return;
        words_[number >> 6] |= std::uint64_t{1} << (number & 63);
    }
    void Clear() { words_[0] = words_[1] = 0; }
    bool Empty() const { return (words_[0] | words_[1]) == 0; }

  private:
    std::uint64_t words_[2] = {0, 0};
};
