// Stored settings kept in memory only, for tests and runs that must leave nothing on disk.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/stored_settings.h"

namespace engine {

class MemoryStoredSettings : public StoredSettings {
  public:
    using Value = std::variant<int, std::string>;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    // Test controls. The values by key: a test may seed them directly, which is no write. The keys
    // written, in order. Save can be made to fail (changes stay pending).
    std::map<std::string, Value> values;
    std::vector<std::string> writes;
    int saves = 0;  // successful saves

    void SetFailSave(bool fail) { failSave_ = fail; }
    int SaveCount() const { return saves; }
    int SaveAttempts() const { return saveAttempts_; }  // every call, failed ones too
    bool HasUnsavedChanges() const { return values != saved_; }
    // The values as of the last successful save (what a restart would load).
    const std::map<std::string, Value>& Saved() const { return saved_; }

  protected:
    bool Write() override;

  private:
    std::map<std::string, Value> saved_;
    bool failSave_ = false;
    int saveAttempts_ = 0;
};

}  // namespace engine
