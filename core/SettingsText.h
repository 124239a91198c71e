// Number parsing for the text-form tables of the settings files. Always the invariant form (a point as
// the decimal separator), whatever the machine's locale says.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace SettingsText {

// A whole 32-bit number, optionally signed, blanks around it allowed; false on anything else or overflow.
bool ParseInt(std::string_view text, int& out);
// A finite decimal number in the invariant form, blanks around it allowed; false on anything else.
bool ParseFloat(std::string_view text, float& out);
// Deletes every "(" and ")" and splits the rest at ",": "(2,3,3,4)" gives "2", "3", "3", "4".
std::vector<std::string> SplitTable(std::string_view text);

}  // namespace SettingsText
