// The local backend's tournament reads as the player count grows: a leaderboard fetch and a tier file for
// one player of tier 1, with 1 or 10,000 players stored; range(1) of them share tier 1, the others are
// spread over the nine other tiers of the daily tournament.
#include <benchmark/benchmark.h>

#include <httplib.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "devserver/DevServer.h"
#include "devserver/PlayerStore.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTournament = "daily_tournament_1";

std::string PlayerId(int i) {
    char id[15];
    std::snprintf(id, sizeof id, "%014X", i + 1);
    return id;
}

// `players` players as the backend stores them, written in one transaction, the first `inTierOne` of them
// in tier 1; the backend builds its tier index from them when it opens the database.
bool StorePlayers(const fs::path& dataDir, int players, int inTierOne) {
    fs::create_directories(dataDir);
    const std::string path = (dataDir / "players.sqlite3").string();
    {
        devserver::PlayerStore store;  // the schema
        if (!store.Open(path)) return false;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* player = nullptr;
    sqlite3_stmt* section = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO players(player_id, modified) VALUES(?1, '2026/03/01 12:00:00')", -1, &player,
                       nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO sections(player_id, section, data) VALUES(?1, ?2, ?3)", -1, &section, nullptr);
    for (int i = 0; ok && i < players; ++i) {
        const std::string id = PlayerId(i);
        const std::string profile =
            "{\"playerName\":\"Player " + std::to_string(i) + "\",\"playerAvatarId\":" + std::to_string(i % 12) + "}";
        const std::string tournaments =
            std::string("{\"points\":{\"") + kTournament + "\":{\"tournament_score\":" + std::to_string(i * 7 % 5000) +
            ",\"play_time\":\"2026/03/01 11:00:00\"}},\"claims\":[],\"tiers\":{\"" + kTournament +
            "\":" + std::to_string(i < inTierOne ? 1 : 2 + i % 9) + "},\"results\":[]}";
        sqlite3_bind_text(player, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(player) == SQLITE_DONE;
        sqlite3_reset(player);
        for (const auto& [name, data] : {std::pair{"profile", profile}, std::pair{"tournaments", tournaments}}) {
            sqlite3_bind_text(section, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(section, 2, name, -1, SQLITE_STATIC);
            sqlite3_bind_text(section, 3, data.c_str(), -1, SQLITE_TRANSIENT);
            ok = ok && sqlite3_step(section) == SQLITE_DONE;
            sqlite3_reset(section);
        }
    }
    sqlite3_finalize(player);
    sqlite3_finalize(section);
    // Rows written past the store: its tier index is made again from them when the backend opens it.
    ok = ok && sqlite3_exec(db, "DROP TABLE tier_members; COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

struct Backend {
    Backend(int players, int inTierOne) {
        root = fs::temp_directory_path() / ("bingo-backend-bench-" + std::to_string(::getpid()));
        fs::remove_all(root);
        if (!StorePlayers(root / "data", players, inTierOne)) return;
        devserver::DevServerOptions options;
        options.dataDir = (root / "data").string();
        server = std::make_unique<devserver::DevServer>(options);
        if (!server->Start()) return;
        client = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
        client->set_keep_alive(true);
        // As the game's client sends: a small POST goes out at once, not after the server's delayed ACK.
        client->set_tcp_nodelay(true);
    }
    ~Backend() {
        client.reset();
        server.reset();
        fs::remove_all(root);
    }
    bool ok() const { return client != nullptr; }

    fs::path root;
    std::unique_ptr<devserver::DevServer> server;
    std::unique_ptr<httplib::Client> client;
};

// One player, and 10,000 stored with 30 or 1,000 of them in the measured tier.
void PlayerCounts(benchmark::internal::Benchmark* b) {
    b->ArgNames({"players", "tier1"})
        ->Args({1, 1})
        ->Args({10000, 30})
        ->Args({10000, 1000})
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

void BM_LeaderboardFetch(benchmark::State& state) {
    Backend backend(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!backend.ok()) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    const httplib::Params fields{{"playerID", PlayerId(0)}, {"tournament_id", kTournament}};
    for (auto _ : state) {
        auto res = backend.client->Post("/Api_2/tournament_leaderboard_fetch", fields);
        if (!res || res->status != 200 || res->body.find("\"tier_id\":1") == std::string::npos) {
            state.SkipWithError("the leaderboard fetch failed");
            break;
        }
    }
}
BENCHMARK(BM_LeaderboardFetch)->Apply(PlayerCounts);

void BM_TierFile(benchmark::State& state) {
    Backend backend(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!backend.ok()) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    const std::string path = std::string("/tournament_files/") + kTournament + "/tier_1.json";
    for (auto _ : state) {
        auto res = backend.client->Get(path.c_str());
        if (!res || res->status != 200) {
            state.SkipWithError("the tier file failed");
            break;
        }
    }
}
BENCHMARK(BM_TierFile)->Apply(PlayerCounts);

}  // namespace
