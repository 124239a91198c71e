// The local backend's player data: one SQLite database, every value through bound parameters.
// A player is a row with its `modified` stamp, plus one JSON document per section ("profile",
// "record", "score", ...). Not thread-safe: the server serialises its calls.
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

    // Every player's copy of one section, by player id.
    std::vector<std::pair<std::string, engine::Json>> AllSections(const std::string& section);

    // Whether a player other than `exceptId` has this profile name (ASCII case ignored).
    bool NameTaken(const std::string& name, const std::string& exceptId);

  private:
    bool Exec(const char* sql);
    sqlite3* db_ = nullptr;
};

}  // namespace devserver
