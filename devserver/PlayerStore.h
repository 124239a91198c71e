// The local backend's player data: one SQLite database, every value through bound parameters.
// A player is a row with its `modified` stamp, plus one JSON document per section ("profile",
// "record", "score", ...), and the tiers its "tournaments" section places it in, indexed by tournament
// and tier. Not thread-safe: the server serialises its calls.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json.h"

struct sqlite3;

namespace devserver {

class PlayerStore {
  public:
    PlayerStore() = default;
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;
    ~PlayerStore();

    // Opens (creating) the database file; an empty path gives an in-memory database.
    bool Open(const std::string& path, std::string* error = nullptr);
    void Close();

    bool Exists(const std::string& playerId);
    bool CreatePlayer(const std::string& playerId, const std::string& stamp);
    std::string Modified(const std::string& playerId);

    // The device-derived id a client sends at login, linked to the player it plays as.
    std::optional<std::string> FindByDevice(const std::string& deviceId);
    bool LinkDevice(const std::string& deviceId, const std::string& playerId);

    std::optional<engine::Json> GetSection(const std::string& playerId, const std::string& section);
    // Writes the section and sets the player's stamp, in one transaction.
    bool PutSection(const std::string& playerId, const std::string& section, const engine::Json& data,
                    const std::string& stamp);

    // A player of a tournament's tier: the "tournaments" and "profile" sections (an empty object for
    // one not stored).
    struct TierRow {
        std::string playerId;
        engine::Json tournaments;
        engine::Json profile;
    };
    // The players the "tournaments" sections place in this tier of this tournament, by player id; read
    // through the tier index, whatever the number of other players.
    std::vector<TierRow> TierRows(const std::string& tournamentId, long long tier);

    // Whether a player other than `exceptId` has this profile name (ASCII case ignored).
    bool NameTaken(const std::string& name, const std::string& exceptId);

  private:
    bool Exec(const char* sql);
    // The tier index of one player from its "tournaments" section (its "tiers": tournament id -> tier).
    bool IndexTiers(const std::string& playerId, const engine::Json& tournaments);
    sqlite3* db_ = nullptr;
};

}  // namespace devserver
