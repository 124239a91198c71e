// Number texts of the pre-round screens: thousands separators ("N0") and the shortest decimal form.
#pragma once

#include <string>

class NumberText {
  public:
    // 1234567 -> "1,234,567".
    static std::string N0(long long value);
    // 12.5f -> "12.5", 3.0f -> "3".
    static std::string Shortest(float value);
};
