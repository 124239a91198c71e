// What the device's record store costs the disk per reply of the backend sync: the transactions
// committed and the syncs asked of the disk while a sync's replies are taken, counted through the
// SQLite layer (no timing). The game runs against the local backend in-process with the record on disk,
// as the headless runner keeps it; each iteration saves a change and lets its sync run to the end.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/common/GameApp.h"
#include "core/GameSettingsManager.h"
#include "core/MasterDataSaver.h"
#include "core/SplashScreenController.h"
#include "platform/sqlite/SqliteStoredSettings.h"
#include "platform/sqlite/SqliteSyncCounter.h"
#include "tests/support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kSyncReplies = {
    "player_request_update",          "player_score_update",      "player_collections_update",
    "player_materials_update",        "player_tournament_update", "player_dailymissions_mystery_update",
    "player_tournament_claim_update",
};

int SyncReplies(GameHarness& game) {
    int n = 0;
    for (const std::string& name : kSyncReplies) n += game.Requests(name);
    return n;
}

void BM_CommitsPerSyncReply(benchmark::State& state) {
    GameHarness game{"bingo-sync-commits-bench"};
    std::string error;
    if (!game.StartBackend(error)) {
        state.SkipWithError("the local backend did not start");
        return;
    }
    fs::create_directories(game.folder);
    SplashScreenController::timingScale = 0.0f;
    const engine::SqliteSyncCounter syncs;
    {
        engine::SqliteStoredSettings stored((game.folder / "stored_settings.db").string());
        GameApp& app = game.MakeApp(&stored);
        MasterDataSaver* store = nullptr;
        auto settled = [&] { return (store = MasterDataSaver::Instance()) && store->IsSettled(); };
        if (!app.Start(error) || !game.RunUntil([&] { return game.InLobby(); }, 120) || !game.RunUntil(settled, 60)) {
            state.SkipWithError("the game did not reach a settled lobby");
            game.app.reset();
            return;
        }
        double commits = 0, diskSyncs = 0, replies = 0;
        for (auto _ : state) {
            // A change to the wallet and one to a switch (whose flag the player update carries and its
            // reply clears), saved as the game saves them, before the sync starts.
            ++store->nCoins;
            if (GameSettingsManager* switches = GameSettingsManager::Instance()) switches->submitPending = true;
            store->SaveDataToStoredSettingsNow();
            const int commitsBefore = stored.Commits();
            const long syncsBefore = engine::SqliteSyncCounter::Syncs();
            const int repliesBefore = SyncReplies(game);
            if (!game.RunUntil(settled, 60)) {
                state.SkipWithError("the sync did not end");
                break;
            }
            commits += stored.Commits() - commitsBefore;
            diskSyncs += static_cast<double>(engine::SqliteSyncCounter::Syncs() - syncsBefore);
            replies += SyncReplies(game) - repliesBefore;
        }
        if (replies > 0) {
            state.counters["replies_per_sync"] = replies / static_cast<double>(state.iterations());
            state.counters["commits_per_reply"] = commits / replies;
            state.counters["syncs_per_reply"] = diskSyncs / replies;
        }
        game.app.reset();
    }
    SplashScreenController::timingScale = 1.0f;
}
BENCHMARK(BM_CommitsPerSyncReply)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
