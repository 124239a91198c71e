/*
 * Setters and deletions change `values` at once, while `saved_` moves only when Write succeeds, so
 * comparing the two shows what is unsaved.
 */
#include "platform/headless/MemoryStoredSettings.h"

namespace engine {

bool MemoryStoredSettings::HasKey(const std::string& key) const { return values.count(key) != 0; }

int MemoryStoredSettings::GetInt(const std::string& key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // get_if returns null when the key holds the other type, so a stored string reads as the
    // default here even though HasKey is true.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemoryStoredSettings::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryStoredSettings::SetInt(const std::string& key, int value) {
    values[key] = value;
    writes.push_back(key);
}

void MemoryStoredSettings::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    writes.push_back(key);
}

// Deletions aren't added to `writes`, which lists only keys that were set.
void MemoryStoredSettings::DeleteKey(const std::string& key) { values.erase(key); }

void MemoryStoredSettings::DeleteAll() { values.clear(); }

bool MemoryStoredSettings::Write() {
    ++saveAttempts_;
    // A failed attempt is counted but leaves `saved_` as it was.
    if (failSave_) return false;
    saved_ = values;
    ++saves;
    return true;
}

}  // namespace engine
