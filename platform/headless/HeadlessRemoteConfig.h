// Remote config fed by the run's settings or a test: values set here become visible after the next fetch,
// as with a real service (SetNow makes them visible at once).
#pragma once

#include <map>
#include <string>

#include "platform/formats.h"
#include "platform/remote_config.h"

namespace engine {

class HeadlessRemoteConfig : public RemoteConfig {
  public:
    void Fetch() override {
        ++fetches;
        current_ = staged_;
    }
    bool GetBool(const std::string& key, bool defaultValue) const override {
        auto it = current_.find(key);
        if (it == current_.end()) return defaultValue;
        return it->second == "true" || it->second == "True" || it->second == "1";
    }
    std::string GetJson(const std::string& key, const std::string& defaultValue) const override {
        auto it = current_.find(key);
        return it == current_.end() ? defaultValue : it->second;
    }

    int GetInt(const std::string& key, int defaultValue) const override {
        auto it = current_.find(key);
        if (it == current_.end()) return defaultValue;
        return formats::ParseInt(it->second).value_or(defaultValue);
    }

    // A value the next fetch delivers.
    void Stage(const std::string& key, const std::string& value) { staged_[key] = value; }
    // A value visible now (and after later fetches).
    void SetNow(const std::string& key, const std::string& value) {
        staged_[key] = value;
        current_[key] = value;
    }
    int fetches = 0;

  private:
    std::map<std::string, std::string> staged_;
    std::map<std::string, std::string> current_;
};

}  // namespace engine
