#include "devserver/PlayerStore.h"

#include <sqlite3.h>

namespace devserver {

namespace {

// One prepared statement, finalised on scope exit.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    Statement& Bind(int index, const std::string& text) {
        if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        int size = sqlite3_column_bytes(stmt_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players(player_id TEXT PRIMARY KEY, modified TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS devices(device_player_id TEXT PRIMARY KEY, player_id TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS sections(player_id TEXT NOT NULL, section TEXT NOT NULL, data TEXT NOT NULL,"
    " PRIMARY KEY(player_id, section));";

}  // namespace

PlayerStore::~PlayerStore() { Close(); }

bool PlayerStore::Open(const std::string& path, std::string* error) {
    Close();
    const std::string target = path.empty() ? std::string(":memory:") : path;
    if (sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        if (error) *error = db_ ? sqlite3_errmsg(db_) : "cannot open database";
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    if (!path.empty()) Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    if (!Exec(kSchema)) {
        if (error) *error = sqlite3_errmsg(db_);
        Close();
        return false;
    }
    return true;
}

void PlayerStore::Close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool PlayerStore::Exec(const char* sql) {
    return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PlayerStore::Exists(const std::string& playerId) {
    Statement st(db_, "SELECT 1 FROM players WHERE player_id = ?1");
    return st.Bind(1, playerId).Step() == SQLITE_ROW;
}

bool PlayerStore::CreatePlayer(const std::string& playerId, const std::string& stamp) {
    Statement st(db_, "INSERT INTO players(player_id, modified) VALUES(?1, ?2)");
    return st.Bind(1, playerId).Bind(2, stamp).Step() == SQLITE_DONE;
}

std::string PlayerStore::Modified(const std::string& playerId) {
    Statement st(db_, "SELECT modified FROM players WHERE player_id = ?1");
    return st.Bind(1, playerId).Step() == SQLITE_ROW ? st.Text(0) : std::string();
}

std::optional<std::string> PlayerStore::FindByDevice(const std::string& deviceId) {
    Statement st(db_, "SELECT player_id FROM devices WHERE device_player_id = ?1");
    if (st.Bind(1, deviceId).Step() != SQLITE_ROW) return std::nullopt;
    return st.Text(0);
}

bool PlayerStore::LinkDevice(const std::string& deviceId, const std::string& playerId) {
    Statement st(db_,
                 "INSERT INTO devices(device_player_id, player_id) VALUES(?1, ?2)"
                 " ON CONFLICT(device_player_id) DO UPDATE SET player_id = excluded.player_id");
    return st.Bind(1, deviceId).Bind(2, playerId).Step() == SQLITE_DONE;
}

std::optional<engine::Json> PlayerStore::GetSection(const std::string& playerId, const std::string& section) {
    Statement st(db_, "SELECT data FROM sections WHERE player_id = ?1 AND section = ?2");
    if (st.Bind(1, playerId).Bind(2, section).Step() != SQLITE_ROW) return std::nullopt;
    auto parsed = engine::json::Parse(st.Text(0));
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

std::vector<std::pair<std::string, engine::Json>> PlayerStore::AllSections(const std::string& section) {
    std::vector<std::pair<std::string, engine::Json>> out;
    Statement st(db_, "SELECT player_id, data FROM sections WHERE section = ?1 ORDER BY player_id");
    st.Bind(1, section);
    while (st.Step() == SQLITE_ROW) {
        auto parsed = engine::json::Parse(st.Text(1));
        if (parsed && parsed->is_object()) out.emplace_back(st.Text(0), std::move(*parsed));
    }
    return out;
}

bool PlayerStore::PutSection(const std::string& playerId, const std::string& section, const engine::Json& data,
                             const std::string& stamp) {
    if (!Exec("BEGIN IMMEDIATE")) return false;
    Statement put(db_,
                  "INSERT INTO sections(player_id, section, data) VALUES(?1, ?2, ?3)"
                  " ON CONFLICT(player_id, section) DO UPDATE SET data = excluded.data");
    bool ok = put.Bind(1, playerId).Bind(2, section).Bind(3, engine::json::Dump(data)).Step() == SQLITE_DONE;
    if (ok) {
        Statement touch(db_, "UPDATE players SET modified = ?2 WHERE player_id = ?1");
        ok = touch.Bind(1, playerId).Bind(2, stamp).Step() == SQLITE_DONE;
    }
    Exec(ok ? "COMMIT" : "ROLLBACK");
    return ok;
}

bool PlayerStore::NameTaken(const std::string& name, const std::string& exceptId) {
    Statement st(db_,
                 "SELECT 1 FROM sections WHERE section = 'profile' AND player_id <> ?2"
                 " AND lower(json_extract(data, '$.playerName')) = lower(?1) LIMIT 1");
    return st.Bind(1, name).Bind(2, exceptId).Step() == SQLITE_ROW;
}

}  // namespace devserver
