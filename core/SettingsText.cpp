/*
 * Turns the text of settings tables into values in two stages. SplitTable cuts a table into raw
 * pieces without looking at what they hold, and the two parsers turn one piece into a number. Each
 * parser trims blanks and one leading plus, then accepts the text only if the conversion used all
 * of it, and writes its result only on success.
 */
#include "core/SettingsText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace SettingsText {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// from_chars takes no leading '+', the invariant number form does.
std::string_view StripPlus(std::string_view s) {
    // "+5" becomes "5", while "+-5", "++5" and a lone "+" keep their plus, so that from_chars
    // rejects them.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

}  // namespace

bool ParseInt(std::string_view text, int& out) {
    std::string_view s = StripPlus(Trim(text));
    if (s.empty()) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end check refuses trailing text: "3 4" stops after the 3 and fails. On failure `out`
    // keeps the caller's value, which can therefore serve as a default.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = value;
    return true;
}

bool ParseFloat(std::string_view text, float& out) {
    std::string_view s = StripPlus(Trim(text));
    if (s.empty()) return false;
    float value = 0.0f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // from_chars also reads "inf" and "nan", so the finite check has to turn them away.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

std::vector<std::string> SplitTable(std::string_view text) {
    // Starts with one piece, so n commas give n+1 pieces: "" gives one empty piece and "(1,,2)"
    // gives "1", "" and "2". Blanks stay in the pieces.
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == '(' || c == ')') continue;
        if (c == ',') pieces.emplace_back();
        else pieces.back().push_back(c);
    }
    return pieces;
}

}  // namespace SettingsText
