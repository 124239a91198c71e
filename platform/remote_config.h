// Remote-config service: a fetch, then flags, whole numbers and JSON texts read by key with a default. Values are read
// from the service's current configuration whenever asked; the fetch only refreshes it.
#pragma once

#include <string>

namespace engine {

class RemoteConfig {
  public:
    virtual ~RemoteConfig() = default;
    // Starts a fetch with empty user and app attributes; it completes inside the service.
    virtual void Fetch() = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
    virtual std::string GetJson(const std::string& key, const std::string& defaultValue) const = 0;
    // A whole number; the default when the key is absent or its value is not one.
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
};

}  // namespace engine
