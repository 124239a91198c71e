// The list-text form of the stored settings and of some form fields: ["a","b"].
#pragma once

#include <optional>
#include <string>
#include <vector>

// "[" + every item in double quotes, joined by "," + "]". The form has no escape, so an item holding
// a double quote, or a lone "," item, would not read back as written (it would split into other
// items); such a list is refused (nullopt) rather than written corrupted.
std::optional<std::string> WriteListText(const std::vector<std::string>& items);

// True when the item can travel in a list text.
bool IsListTextItem(const std::string& item);

// Reads a list text the way every stored copy has been read: leading "[" and trailing "]" trimmed, an
// empty rest is an empty list, otherwise the rest is split at every "," between quotes and each part
// loses its leading and trailing double quotes. Anything else reads as texts; nothing is rejected.
std::vector<std::string> ReadListText(const std::string& text);
