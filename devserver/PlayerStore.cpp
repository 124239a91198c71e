/*
 * Keeps players, device links and JSON sections in SQLite, along with an index table derived from
 * the "tournaments" sections. Open has to succeed first; without a database the statements do
 * nothing and the methods report failure or no result. Writing a section runs in one transaction
 * that also refreshes the tier index and the player's stamp, so that TierRows can find a tier's
 * players without parsing everyone's documents. Sections are stored as text and parsed again on
 * each read.
 */
#include "devserver/PlayerStore.h"

#include <sqlite3.h>

namespace devserver {

namespace {

// One prepared statement, finalised on scope exit.
class Statement {
  public:
    // A missing database or a failed prepare leaves `stmt_` null. Bind then does nothing and Step
    // returns SQLITE_MISUSE, so callers need only compare the result of Step.
    Statement(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's string need not outlive
        // this call.
        if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, long long value) {
        if (stmt_) sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }
    // Valid only after Step has returned SQLITE_ROW. A NULL column gives an empty string, as
    // happens for the profile of a player without one in TierRows.
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        int size = sqlite3_column_bytes(stmt_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size)) : std::string();
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Run on each Open, so every statement must be harmless when repeated. The key of tier_members
// allows a player one tier per tournament.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players(player_id TEXT PRIMARY KEY, modified TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS devices(device_player_id TEXT PRIMARY KEY, player_id TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS sections(player_id TEXT NOT NULL, section TEXT NOT NULL, data TEXT NOT NULL,"
    " PRIMARY KEY(player_id, section));"
    "CREATE TABLE IF NOT EXISTS tier_members(tournament_id TEXT NOT NULL, tier INTEGER NOT NULL,"
    " player_id TEXT NOT NULL, PRIMARY KEY(tournament_id, player_id));"
    // A tier's players in the order they are read, from the index alone (the first form of the index
    // left the order to the table's key, which walked every member of the tournament).
    "DROP INDEX IF EXISTS tier_members_by_tier;"
    "CREATE INDEX IF NOT EXISTS tier_rows ON tier_members(tournament_id, tier, player_id);";

// A database from before the tier index gets it from the sections it holds.
constexpr const char* kFillTierIndex =
    "INSERT OR IGNORE INTO tier_members(tournament_id, tier, player_id)"
    " SELECT t.key, t.value, s.player_id FROM sections s, json_each(s.data, '$.tiers') t"
    " WHERE s.section = 'tournaments' AND json_valid(s.data) AND t.type = 'integer';";

}  // namespace

PlayerStore::~PlayerStore() { Close(); }

bool PlayerStore::Open(const std::string& path, std::string* error) {
    Close();
    const std::string target = path.empty() ? std::string(":memory:") : path;
    if (sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite normally hands back a handle even when opening fails, and the message lives in
        // it, so it is read before Close.
        if (error) *error = db_ ? sqlite3_errmsg(db_) : "cannot open database";
        Close();
        return false;
    }
    // Waits up to 2 seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 2000);
    if (!path.empty()) Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    // Has to be looked up before the schema runs, because kSchema creates the table and the answer
    // would then always be yes.
    bool indexed = false;
    {
        // The block finalises this SELECT before the schema runs: SQLite can refuse DROP INDEX
        // while a read is still active on the connection.
        Statement st(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'tier_members'");
        indexed = st.Step() == SQLITE_ROW;
    }
    // A new database also takes the fill step, which finds no sections and adds nothing.
    if (!Exec(kSchema) || (!indexed && !Exec(kFillTierIndex))) {
        if (error) *error = sqlite3_errmsg(db_);
        Close();
        return false;
    }
    return true;
}

// May be called repeatedly. Clearing `db_` makes later calls fail cleanly instead of using a
// closed handle.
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

// A plain INSERT: an id that already exists breaks the primary key and returns false, leaving the
// stored stamp as it was.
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
    // A device has one player at a time; linking it again replaces the earlier player.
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

std::vector<PlayerStore::TierRow> PlayerStore::TierRows(const std::string& tournamentId, long long tier) {
    std::vector<TierRow> out;
    // The inner join drops an index row whose "tournaments" section is gone, while the left join
    // keeps a player without a profile, who then gets an empty object.
    Statement st(db_,
                 "SELECT m.player_id, t.data, p.data FROM tier_members m"
                 " JOIN sections t ON t.player_id = m.player_id AND t.section = 'tournaments'"
                 " LEFT JOIN sections p ON p.player_id = m.player_id AND p.section = 'profile'"
                 " WHERE m.tournament_id = ?1 AND m.tier = ?2 ORDER BY m.player_id");
    st.Bind(1, tournamentId).Bind(2, tier);
    while (st.Step() == SQLITE_ROW) {
        auto tournaments = engine::json::Parse(st.Text(1));
        if (!tournaments || !tournaments->is_object()) continue;
        auto profile = engine::json::Parse(st.Text(2));
        out.push_back({st.Text(0), std::move(*tournaments),
                       profile && profile->is_object() ? std::move(*profile) : engine::Json::object()});
    }
    return out;
}

bool PlayerStore::IndexTiers(const std::string& playerId, const engine::Json& tournaments) {
    // The player's rows are rebuilt from nothing. If the tiers go from {"a":3,"b":1} to {"a":4},
    // both old rows go and a/4 is added; without the delete, b/1 would linger and a/4 would
    // collide with a/3 on the primary key.
    Statement clear(db_, "DELETE FROM tier_members WHERE player_id = ?1");
    if (clear.Bind(1, playerId).Step() != SQLITE_DONE) return false;
    auto tiers = tournaments.find("tiers");
    // Having no tiers is a success: the player simply stays out of the index.
    if (tiers == tournaments.end() || !tiers->is_object()) return true;
    for (const auto& [tournamentId, tier] : tiers->items()) {
        // Skips the same values as kFillTierIndex does with its type test, so both ways of
        // building the index agree.
        if (!tier.is_number_integer()) continue;
        Statement add(db_, "INSERT INTO tier_members(tournament_id, tier, player_id) VALUES(?1, ?2, ?3)");
        if (add.Bind(1, tournamentId).Bind(2, tier.get<long long>()).Bind(3, playerId).Step() != SQLITE_DONE)
            return false;
    }
    return true;
}

bool PlayerStore::PutSection(const std::string& playerId, const std::string& section, const engine::Json& data,
                             const std::string& stamp) {
    // Takes the write lock at once, so waiting for another writer happens here and not halfway
    // through. SQLite has no nested BEGIN, so this must not be called inside an open transaction.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    Statement put(db_,
                  "INSERT INTO sections(player_id, section, data) VALUES(?1, ?2, ?3)"
                  " ON CONFLICT(player_id, section) DO UPDATE SET data = excluded.data");
    bool ok = put.Bind(1, playerId).Bind(2, section).Bind(3, engine::json::Dump(data)).Step() == SQLITE_DONE;
    // Indexed inside the same transaction, so a failure here rolls the section back too and the
    // two cannot drift apart.
    if (ok && section == "tournaments") ok = IndexTiers(playerId, data);
    if (ok) {
        // An UPDATE that matches no row still ends in SQLITE_DONE, so the player must have been
        // created beforehand for the stamp to be kept.
        Statement touch(db_, "UPDATE players SET modified = ?2 WHERE player_id = ?1");
        ok = touch.Bind(1, playerId).Bind(2, stamp).Step() == SQLITE_DONE;
    }
    Exec(ok ? "COMMIT" : "ROLLBACK");
    return ok;
}

// Leaving out `exceptId` lets a player save their own name again. Profiles without a playerName
// yield NULL, which matches nothing.
bool PlayerStore::NameTaken(const std::string& name, const std::string& exceptId) {
    Statement st(db_,
                 "SELECT 1 FROM sections WHERE section = 'profile' AND player_id <> ?2"
                 " AND lower(json_extract(data, '$.playerName')) = lower(?1) LIMIT 1");
    return st.Bind(1, name).Bind(2, exceptId).Step() == SQLITE_ROW;
}

}  // namespace devserver
