// The local backend for the `local` environment and for integration tests: the game's form-POST
// requests under "Api_2/", the settings index and files, the server time, and a test control that
// makes chosen requests fail. Listens on 127.0.0.1 only.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/FailureControl.h"
#include "platform/json.h"

namespace devserver {

struct DevServerOptions {
    int port = 0;             // 0: a free port, see Port()
    std::string dataDir;      // folder of the player database; empty: in memory
    std::string settingsDir;  // empty: the repository's data/settings
    std::vector<FailureRule> failures;
    // New players come from the earlier edition: their record asks for the migration screen and their
    // migration data holds sample resources. Otherwise a new player has nothing to migrate.
    bool newPlayersMigrate = false;
    // Names containing one of these (ASCII case ignored) are refused with status 110.
    std::vector<std::string> blockedNameWords = {"admin", "moderator", "official"};
    // The backend's clock; empty: the system clock.
    std::function<std::chrono::system_clock::time_point()> clock;
    // One line per request answered; empty: quiet.
    std::function<void(const std::string&)> log;
};

class DevServer {
  public:
    explicit DevServer(DevServerOptions options = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Opens the database, binds 127.0.0.1 and serves from a background thread. False with `error` set
    // when the database or the port cannot be had.
    bool Start(std::string* error = nullptr);
    void Stop();
    bool Running() const;
    int Port() const;
    std::string BaseUrl() const;  // "http://127.0.0.1:PORT/"

    // Run-time test control (the same as POST /_control).
    void SetFailure(const FailureRule& rule);
    bool SetFailure(const std::string& ruleText, std::string* error = nullptr);
    void ClearFailure(const std::string& name);
    void ClearFailures();
    std::vector<FailureRule> Failures() const;

    // The daily tournament's status and second counts ("tournament_status", "tournament_end",
    // "tournament_next" on /_control); none gives them back to the clock.
    void SetTournamentStatus(std::optional<int> status);
    void SetTournamentSeconds(std::optional<long long> endSeconds, std::optional<long long> nextSeconds);
    // A finished, unclaimed result for the player ("tournament_result" = player id); false for no such player.
    bool AddTournamentResult(const std::string& playerId);
    // A section of the player's stored record as it stands ("purchases", "tournaments", ...); none when
    // the player or the section is not stored. For tests that compare what the backend took.
    std::optional<engine::Json> StoredSection(const std::string& playerId, const std::string& section) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
