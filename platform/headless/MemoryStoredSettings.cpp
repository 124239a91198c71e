#include "platform/headless/MemoryStoredSettings.h"

namespace engine {

bool MemoryStoredSettings::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int MemoryStoredSettings::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemoryStoredSettings::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryStoredSettings::SetInt(const std::string& key, int value) { values_[key] = value; }

void MemoryStoredSettings::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

void MemoryStoredSettings::DeleteKey(const std::string& key) { values_.erase(key); }

void MemoryStoredSettings::DeleteAll() { values_.clear(); }

bool MemoryStoredSettings::Save() {
    ++saveAttempts_;
    if (failSave_) return false;
    saved_ = values_;
    ++saveCount_;
    return true;
}

}  // namespace engine
