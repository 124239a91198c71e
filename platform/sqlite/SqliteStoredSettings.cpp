/*
 * Keeps the settings in a map in memory and mirrors the changes to a SQLite database. The
 * constructor opens, checks and loads the database into values_; a corrupt file is renamed and the
 * open is tried once more. Getters read only the map, while setters and deletes change it and note
 * the key in dirty_, or set clearAll_. Write turns those notes into rows: a noted key still in
 * values_ is upserted, one no longer there is deleted. The notes are dropped only after the
 * commit, so the next save repeats a failed one.
 */
#include "platform/sqlite/SqliteStoredSettings.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/log.h"

namespace engine {
namespace {

// These numbers are stored in the kind column, so changing them would make existing stores load
// wrongly.
constexpr int kKindInt = 0;
constexpr int kKindText = 1;

// A prepared statement that finalizes itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    int PrepareCode() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

bool IsCorruption(int rc) {
    // An extended result code keeps its primary code in the low byte: 267 & 0xff is 11,
    // SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

SqliteStoredSettings::SqliteStoredSettings(std::string path) : path_(std::move(path)) {
    OpenResult result = OpenAndLoad();
    if (result == OpenResult::Corrupt) {
        // The connection must let go of the file before it is renamed, and a load that broke off
        // halfway may have left entries in values_.
        Close();
        values_.clear();
        MoveAside();
        result = OpenAndLoad();
    }
    if (result != OpenResult::Ok) {
        Log::Error("Stored settings: cannot open " + path_ + "; values are kept in memory only");
        // A failed open can still leave a connection handle, which has to be closed. The null db_
        // then makes Write return false.
        Close();
        values_.clear();
    }
}

SqliteStoredSettings::~SqliteStoredSettings() { Close(); }

void SqliteStoredSettings::Close() {
    // Statements go before their connection. Nulling the pointers lets Prepared build them again
    // for a later connection and makes a second Close harmless.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteStoredSettings::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3_stmt* SqliteStoredSettings::Prepared(sqlite3_stmt*& slot, const char* sql) {
    // Fills the caller's member through the reference, so a later call returns the same statement.
    // After a failure the slot is null and the next call tries again.
    if (!slot && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &slot, nullptr) != SQLITE_OK) {
        sqlite3_finalize(slot);
        slot = nullptr;
    }
    return slot;
}

bool SqliteStoredSettings::CreateSchema() {
    // The whole schema is one statement, so one transaction: a store is never half made.
    return Exec(
        "CREATE TABLE IF NOT EXISTS settings ("
        "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT)");
}

SqliteStoredSettings::OpenResult SqliteStoredSettings::OpenAndLoad() {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return OpenResult::Failed;
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_extended_result_codes(db_, 1);

    // Returning 0 lets the commit go on; another value would turn it into a rollback. The hook
    // keeps the address of commits_, which holds because the object cannot be copied.
    sqlite3_commit_hook(
        db_,
        [](void* counter) {
            ++*static_cast<int*>(counter);
            return 0;
        },
        &commits_);

    auto failure = [this](int rc) {
        if (IsCorruption(rc)) return OpenResult::Corrupt;
        return OpenResult::Failed;
    };
    int pages = 0;
    {
        Statement count(db_, "PRAGMA page_count");
        if (!count.Ok()) return failure(count.PrepareCode());
        const int rc = sqlite3_step(count.get());
        if (rc != SQLITE_ROW) return failure(rc);
        pages = sqlite3_column_int(count.get(), 0);
    }
    if (pages == 0) {
        // A new store holds nothing a crash could lose: its switch to the log and its schema are written
        // unsynced (a torn new file is moved aside at the next open like any corrupt one), then made
        // durable at once by one checkpoint, before the first value is stored.
        if (!Exec("PRAGMA synchronous=OFF") || !Exec("PRAGMA journal_mode=WAL") || !CreateSchema() ||
            !Exec("PRAGMA synchronous=FULL") || !Exec("PRAGMA wal_checkpoint(TRUNCATE)"))
            return failure(sqlite3_errcode(db_));
    }
    // WAL keeps a torn write out of the main file; FULL syncs the log at every commit.
    if (!Exec("PRAGMA journal_mode=WAL")) return failure(sqlite3_errcode(db_));
    if (!Exec("PRAGMA synchronous=FULL")) return failure(sqlite3_errcode(db_));
    {
        // The check gives a single row reading ok for a sound file and descriptions of the damage
        // otherwise, so the first row decides.
        Statement check(db_, "PRAGMA quick_check");
        if (!check.Ok()) return failure(check.PrepareCode());
        int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return failure(rc);
        const unsigned char* text = sqlite3_column_text(check.get(), 0);
        if (!text || std::string(reinterpret_cast<const char*>(text)) != "ok") return OpenResult::Corrupt;
    }
    if (!CreateSchema()) return failure(sqlite3_errcode(db_));

    Statement select(db_, "SELECT key, kind, int_value, text_value FROM settings");
    if (!select.Ok()) return failure(select.PrepareCode());
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        if (!key) continue;
        std::string k(key, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        const int kind = sqlite3_column_int(s, 1);
        // A row of another kind is skipped: it stays in the table but no getter sees it.
        if (kind == kKindInt) {
            values_[k] = static_cast<int>(sqlite3_column_int64(s, 2));
        } else if (kind == kKindText) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_blob(s, 3));
            values_[k] = text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 3))) : std::string();
        }
    }
    // The loop also ends on an error, so only SQLITE_DONE proves that the whole table was read.
    if (rc != SQLITE_DONE) return failure(rc);
    return OpenResult::Ok;
}

void SqliteStoredSettings::MoveAside() {
    namespace fs = std::filesystem;
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string target = path_ + ".corrupt-" + std::to_string(now);
    // A name already taken gets a counter: with now at 1700000000, the ending .corrupt-1700000000
    // is followed by .corrupt-1700000000-1, then -2.
    for (int n = 1; fs::exists(target); ++n)
        target = path_ + ".corrupt-" + std::to_string(now) + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, target, ec);
    if (ec) {
        Log::Error("Stored settings: " + path_ + " is corrupt and could not be moved aside: " + ec.message());
        return;
    }
    // The log files belong to the corrupt database; keep them next to it rather than replaying them.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path_ + suffix, ignored)) fs::rename(path_ + suffix, target + suffix, ignored);
    }
    movedAside_ = target;
    Log::Error("Stored settings: " + path_ + " is corrupt; moved aside to " + target + " and starting a fresh store");
}

bool SqliteStoredSettings::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int SqliteStoredSettings::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string SqliteStoredSettings::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

// The record is written back whole on every save; only keys whose value changed reach the disk, so a
// save that changed nothing costs no transaction and no sync.
void SqliteStoredSettings::SetInt(const std::string& key, int value) {
    // try_emplace leaves an existing entry alone, so the old value can be compared. Setting 5 over
    // 5 returns early; setting 5 over the text 5 changes the type and marks the key.
    auto [it, added] = values_.try_emplace(key, value);
    if (!added) {
        if (const int* old = std::get_if<int>(&it->second); old && *old == value) return;
        it->second = value;
    }
    dirty_.insert(key);
}

void SqliteStoredSettings::SetString(const std::string& key, const std::string& value) {
    auto [it, added] = values_.try_emplace(key, value);
    if (!added) {
        if (const std::string* old = std::get_if<std::string>(&it->second); old && *old == value) return;
        it->second = value;
    }
    dirty_.insert(key);
}

void SqliteStoredSettings::DeleteKey(const std::string& key) {
    // The key is gone from values_ but noted in dirty_, which is how Write knows to delete its
    // row.
    if (values_.erase(key) != 0) dirty_.insert(key);
}

void SqliteStoredSettings::DeleteAll() {
    values_.clear();
    // Earlier notes are moot once the table is emptied. Keys set from here on are noted afresh and
    // written after the DELETE in the same transaction.
    dirty_.clear();
    clearAll_ = true;
}

bool SqliteStoredSettings::Write() {
    if (!db_) return false;
    if (dirty_.empty() && !clearAll_) return true;
    // IMMEDIATE takes the write lock now, so a busy database fails here before any row is touched.
    // The notes stay for the next save.
    if (!Exec("BEGIN IMMEDIATE")) {
        Log::Warning(std::string("Stored settings: save could not start: ") + sqlite3_errmsg(db_));
        return false;
    }
    bool ok = true;
    if (clearAll_) ok = Exec("DELETE FROM settings");
    if (ok) {
        sqlite3_stmt* upsert = Prepared(
            upsert_, "INSERT OR REPLACE INTO settings (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)");
        sqlite3_stmt* remove = Prepared(remove_, "DELETE FROM settings WHERE key = ?1");
        ok = upsert && remove;
        for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
            const std::string& key = *it;
            auto found = values_.find(key);
            sqlite3_stmt* s = found == values_.end() ? remove : upsert;
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            // SQLITE_STATIC means SQLite does not copy the bytes; key and text sit in dirty_ and
            // values_, which stay unchanged until the step is done.
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (found != values_.end()) {
                if (const int* i = std::get_if<int>(&found->second)) {
                    sqlite3_bind_int(s, 2, kKindInt);
                    sqlite3_bind_int64(s, 3, *i);
                    sqlite3_bind_null(s, 4);
                } else {
                    const std::string& text = std::get<std::string>(found->second);
                    sqlite3_bind_int(s, 2, kKindText);
                    sqlite3_bind_null(s, 3);
                    sqlite3_bind_text(s, 4, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
                }
            }
            ok = sqlite3_step(s) == SQLITE_DONE;
            sqlite3_reset(s);
        }
    }
    if (ok) ok = Exec("COMMIT");
    if (!ok) {
        // The message is read before the ROLLBACK, which would replace it.
        Log::Warning(std::string("Stored settings: save failed: ") + sqlite3_errmsg(db_));
        Exec("ROLLBACK");
        return false;
    }
    dirty_.clear();
    clearAll_ = false;
    return true;
}

}  // namespace engine
