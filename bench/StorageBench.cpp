// Costs of the two heavy storage steps of a session: saving the player record to the stored settings
// and reading a large settings file into its record; and what a new store's first open asks of the disk.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/sqlite/SqliteStoredSettings.h"
#include "platform/sqlite/SqliteSyncCounter.h"

namespace {

namespace fs = std::filesystem;

// One save: a 60 KB record text and a few dozen single values changed since the last save.
void BM_SqliteSavePlayerRecord(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("bingo-bench-" + std::to_string(::getpid()));
    // The library may call this function several times in one process while it settles the
    // iteration count, so the folder of an earlier call is cleared.
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        // The enclosing block closes the store before the folder is removed below.
        engine::SqliteStoredSettings store((dir / "settings.db").string());
        std::string record(60 * 1024, 'r');
        for (int k = 0; k < 36; ++k) store.SetInt("key" + std::to_string(k), 0);
        store.SetString("playerRecord", record);
        // This first save puts the keys and the record in place untimed, so the loop measures
        // saves over existing values.
        store.Save();
        int generation = 0;
        for (auto _ : state) {
            ++generation;
            // Rewrites one byte per pass: generation 1 puts 'b' at index 1, and generation 61440,
            // the record's length, wraps round to index 0.
            record[generation % record.size()] = static_cast<char>('a' + generation % 26);
            store.SetString("playerRecord", record);
            // The generation only grows, so each of the 36 values differs from the one saved
            // before.
            for (int k = 0; k < 36; ++k) store.SetInt("key" + std::to_string(k), generation);
            if (!store.Save()) state.SkipWithError("save failed");
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SqliteSavePlayerRecord)->Unit(benchmark::kMillisecond);

// A new store's first open (the file made, its schema written and made durable), and its first save: the
// transactions it commits and the syncs it asks of the disk, per open.
void BM_SqliteNewStoreOpen(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("bingo-bench-open-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Lives through all the iterations. The counts are read through the static Syncs() as
    // differences, so syncs made earlier do not matter.
    const engine::SqliteSyncCounter syncs;
    double openCommits = 0, openSyncs = 0, saveCommits = 0, saveSyncs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The store is local to the loop body, so the previous one is already closed when its
        // folder is deleted.
        fs::remove_all(dir);
        fs::create_directories(dir);
        state.ResumeTiming();
        const long before = engine::SqliteSyncCounter::Syncs();
        engine::SqliteStoredSettings store((dir / "settings.db").string());
        // This reading ends the opening's share of the syncs and starts the save's.
        const long opened = engine::SqliteSyncCounter::Syncs();
        // The store was made in this iteration, so its commits up to here belong to the opening.
        openCommits += store.Commits();
        openSyncs += static_cast<double>(opened - before);
        store.SetInt("firstValue", 1);
        const int commitsBeforeSave = store.Commits();
        if (!store.Save()) state.SkipWithError("save failed");
        saveCommits += store.Commits() - commitsBeforeSave;
        // Read before the store closes at the end of the body, so syncs made by closing fall in
        // neither sum, though their time is measured.
        saveSyncs += static_cast<double>(engine::SqliteSyncCounter::Syncs() - opened);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["open_commits"] = openCommits / runs;
    state.counters["open_syncs"] = openSyncs / runs;
    state.counters["first_save_commits"] = saveCommits / runs;
    state.counters["first_save_syncs"] = saveSyncs / runs;
    fs::remove_all(dir);
}
BENCHMARK(BM_SqliteNewStoreOpen)->Unit(benchmark::kMillisecond);

// MakeSettingsText fills this by position, as in {"coins", 100 * i, 0.5}, so the order of the
// fields matters.
struct BenchReward {
    std::string type;
    int amount = 0;
    double chance = 0;
};
// The fields are named one by one, so a field added to the struct must be added here to take part
// in the JSON.
BINGO_JSON_RECORD(BenchReward, type, amount, chance)

struct BenchEntry {
    std::string id;
    std::string name;
    int level = 0;
    int cost = 0;
    double weight = 0;
    bool enabled = false;
    std::vector<int> thresholds;
    std::vector<BenchReward> rewards;
};
BINGO_JSON_RECORD(BenchEntry, id, name, level, cost, weight, enabled, thresholds, rewards)

struct BenchSettingsFile {
    int version = 0;
    std::string lastSaveDate;
    std::vector<BenchEntry> entries;
    std::map<std::string, std::string> texts;
};
BINGO_JSON_RECORD(BenchSettingsFile, version, lastSaveDate, entries, texts)

std::string MakeSettingsText(std::size_t targetBytes) {
    BenchSettingsFile file;
    file.version = 3;
    file.lastSaveDate = "2024/05/01 12:00:00";
    // The whole file is turned to text again before each entry, and the loop stops at the first
    // size that reaches the target. The result can therefore exceed it by up to about one entry.
    for (int i = 0; engine::json::ToText(file).size() < targetBytes; ++i) {
        BenchEntry e;
        e.id = "collection_" + std::to_string(i);
        e.name = "Entry number " + std::to_string(i);
        // Values vary with i: entry 57 gets level 7, cost 157, weight 14.25, is disabled and
        // rewards 5700 coins.
        e.level = i % 50;
        e.cost = 100 + i;
        e.weight = 0.25 * i;
        e.enabled = i % 2 == 0;
        e.thresholds = {1, 5, 10, 25, 50};
        e.rewards = {{"coins", 100 * i, 0.5}, {"tickets", 3, 0.25}, {"gems", 1, 0.125}};
        file.entries.push_back(e);
        file.texts["text_" + std::to_string(i)] = "Some localized text for entry " + std::to_string(i);
    }
    return engine::json::ToText(file);
}

void BM_ParseSettingsFile(benchmark::State& state) {
    // Building the text is slow, so it is done once, outside the timing. It is at least 204800
    // bytes long.
    const std::string text = MakeSettingsText(200 * 1024);
    for (auto _ : state) {
        // A new record for each parse, so entries and texts start empty every time.
        BenchSettingsFile file;
        if (!engine::json::FromText(text, file)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(file);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseSettingsFile)->Unit(benchmark::kMillisecond);

}  // namespace
