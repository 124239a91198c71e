/*
 * Reads and writes single slots of the joined text. Both directions split the whole text first,
 * and a write joins it again.
 */
#include "core/OtherDetails.h"

#include <vector>

namespace {

// Empty pieces are kept so positions hold: "5--2" gives "5", "" and "2", and an empty text gives
// one empty slot.
std::vector<std::string> SplitSlots(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        std::size_t at = text.find('-', from);
        if (at == std::string::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

}  // namespace

std::string OtherDetails::GetValue(int index) const {
    if (index < 0) return {};
    auto parts = SplitSlots(cdetails);
    return static_cast<std::size_t>(index) < parts.size() ? parts[static_cast<std::size_t>(index)] : std::string{};
}

bool OtherDetails::SetValue(int index, const std::string& value) {
    if (index < 0 || value.find('-') != std::string::npos) return false;
    auto parts = SplitSlots(cdetails);
    while (parts.size() <= static_cast<std::size_t>(index)) parts.push_back("0");
    // Padding has made this index valid: setting slot 2 of "7" to "4" gives "7-0-4".
    parts[static_cast<std::size_t>(index)] = value;
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += '-';
        joined += parts[i];
    }
    cdetails = std::move(joined);
    return true;
}
