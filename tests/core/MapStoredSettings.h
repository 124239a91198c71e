// A stored settings in memory for the tests: values by key plus the order of the writes.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/stored_settings.h"

// Values keep the type they were set with: reading a key as the other type gives the default, just
// like a missing key, and does not throw.
class MapStoredSettings : public engine::StoredSettings {
public:
    std::map<std::string, std::variant<int, std::string>> values;
    // Gets one entry per SetInt or SetString call, so a key set twice appears twice. Deleting
    // leaves no entry and removes none.
    std::vector<std::string> writes;
    // Counts the calls of Save, which has nothing to flush and reports success; a value can be
    // read back as soon as it is set.
    int saves = 0;

    bool HasKey(const std::string& key) const override { return values.count(key) > 0; }
    int GetInt(const std::string& key, int defaultValue = 0) const override {
        auto it = values.find(key);
        if (it == values.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
        return std::get<int>(it->second);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override {
        auto it = values.find(key);
        if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return defaultValue;
        return std::get<std::string>(it->second);
    }
    void SetInt(const std::string& key, int value) override {
        values[key] = value;
        writes.push_back(key);
    }
    void SetString(const std::string& key, const std::string& value) override {
        values[key] = value;
        writes.push_back(key);
    }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    void DeleteAll() override { values.clear(); }
    bool Save() override {
        ++saves;
        return true;
    }
};
