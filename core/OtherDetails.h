// A view over the player record's `otherDetailsStr`: fifteen slots joined by "-".
#pragma once

#include <string>

class OtherDetails {
  public:
    static constexpr const char* DEFAULT_DETAILS = "0-0-0-0-0-0-0-0-0-0-0-0-0-0-0";
    static constexpr int SLOT_COUNT = 15;

    std::string cdetails = DEFAULT_DETAILS;

    OtherDetails() = default;
    explicit OtherDetails(std::string details) : cdetails(std::move(details)) {}

    const std::string& GetDetails() const { return cdetails; }

    // The slot's text; empty for a slot the text does not reach (a shortened stored text).
    std::string GetValue(int index) const;
    // Replaces the slot's text; a text too short for the slot is first padded with "0" slots. A value
    // holding "-" would move every later slot and is refused (false).
    bool SetValue(int index, const std::string& value);
};
