/*
 * Writes lists of strings as bracketed, quoted text and splits such text back into items. The
 * writer checks items with IsListTextItem and gives up on the whole list at the first unfit one,
 * while the reader accepts whatever it is given.
 */
#include "core/ListText.h"

// A quote inside an item, or an item that is a lone comma (its quotes around it look like the
// separator), would split differently when read back.
bool IsListTextItem(const std::string& item) { return item.find('"') == std::string::npos && item != ","; }

std::optional<std::string> WriteListText(const std::vector<std::string>& items) {
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!IsListTextItem(items[i])) return std::nullopt;
        if (i > 0) text += ",";
        text += '"';
        text += items[i];
        text += '"';
    }
    text += "]";
    return text;
}

namespace {

std::string TrimChar(const std::string& s, char c) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && s[begin] == c) ++begin;
    while (end > begin && s[end - 1] == c) --end;
    return s.substr(begin, end - begin);
}

}  // namespace

std::vector<std::string> ReadListText(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == '[') ++begin;
    while (end > begin && text[end - 1] == ']') --end;
    std::vector<std::string> items;
    // Only an empty rest means an empty list; a list of one empty item leaves two quotes here and
    // reads as one empty string.
    if (begin == end) return items;

    const std::string rest = text.substr(begin, end - begin);
    // The quotes belong to the separator, so a comma inside an item does not split it. For "a","b"
    // it is found at 2 and the next part starts at 5.
    static const std::string separator = "\",\"";
    std::size_t from = 0;
    while (true) {
        std::size_t at = rest.find(separator, from);
        if (at == std::string::npos) {
            items.push_back(TrimChar(rest.substr(from), '"'));
            break;
        }
        items.push_back(TrimChar(rest.substr(from, at - from), '"'));
        from = at + separator.size();
    }
    return items;
}
