// The engine's stored settings: a persistent key-value store of integers and texts.
// Values live in memory after the load; Save writes what changed since the last save.
#pragma once

#include <string>

#include "platform/services.h"

namespace engine {

class StoredSettings {
  public:
    virtual ~StoredSettings() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Writes the changes to disk; false when the write failed (the changes stay pending).
    virtual bool Save() = 0;
};

// The installed stored settings, or null where none is.
inline StoredSettings* Stored() { return Services::Get<StoredSettings>(); }

}  // namespace engine
