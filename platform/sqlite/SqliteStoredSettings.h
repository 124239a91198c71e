// Stored settings in one SQLite table. Everything is loaded at open; a save writes the changes since
// the last one in one transaction, so a crash leaves either the old or the new set, never a mix.
#pragma once

#include <map>
#include <set>
#include <string>
#include <variant>

#include "platform/stored_settings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStoredSettings : public StoredSettings {
  public:
    // Opens (or creates) the store at `path`. A file that is not a sound database is renamed to
    // `path` + ".corrupt-<unix time>" and a fresh store is started. When the file cannot be opened at
    // all the values live in memory and every Save fails.
    explicit SqliteStoredSettings(std::string path);
    ~SqliteStoredSettings() override;
    SqliteStoredSettings(const SqliteStoredSettings&) = delete;
    SqliteStoredSettings& operator=(const SqliteStoredSettings&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    // Where a corrupt file was moved, empty when none was.
    const std::string& MovedAsidePath() const { return movedAside_; }

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    // The transactions this store has committed since it was opened (its schema, its writes).
    int Commits() const { return commits_; }

  protected:
    bool Write() override;

  private:
    using Value = std::variant<int, std::string>;
    enum class OpenResult { Ok, Corrupt, Failed };

    OpenResult OpenAndLoad();
    void Close();
    void MoveAside();
    bool Exec(const char* sql);
    bool CreateSchema();
    // A statement of this connection, prepared at its first use and kept until Close.
    sqlite3_stmt* Prepared(sqlite3_stmt*& slot, const char* sql);

    std::string path_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;  // keys set or deleted since the last save
    bool clearAll_ = false;        // DeleteAll since the last save
    int commits_ = 0;
};

}  // namespace engine
