// Parsing all the sample settings files into their records, as one start-up's loading step does.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "build_paths.h"
#include "core/CollectionsData.h"
#include "core/SettingsRecords.h"

namespace {

// Pairs each id with its text after SettingsIds::CacheText, in the order of CheckOrder. A file
// that cannot be opened yields empty text here, not an error.
std::vector<std::pair<std::string, std::string>> CachedSamples() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& id : SettingsIds::CheckOrder()) {
        std::ifstream in(std::string(BINGO_SOURCE_DIR) + "/data/settings/" + id + ".json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        files.emplace_back(id, SettingsIds::CacheText(id, text.str()));
    }
    return files;
}

void BM_ParseAllSettings(benchmark::State& state) {
    // Disk reads and CacheText happen once, before the loop, so only parsing is timed.
    const auto files = CachedSamples();
    std::size_t bytes = 0;
    for (const auto& f : files) bytes += f.second.size();
    for (auto _ : state) {
        // Fresh records for each iteration, so none is loaded over earlier values; making and
        // destroying them is part of the time.
        SettingsRecords records;
        bool ok = true;
        // The &= operator evaluates its right side even when ok is already false, so a failed file
        // does not shorten the work.
        for (const auto& [id, text] : files) {
            // "collections" is never loaded by the game, but it is one of the files; parse it all the same.
            if (id == "collections") ok &= ParseSettingsRecord<CollectionsData>(text).has_value();
            else ok &= records.Load(id, text);
        }
        if (!ok) state.SkipWithError("a sample settings file did not parse");
        benchmark::DoNotOptimize(records);
    }
    // The bytes are those of the cached texts, summed over the files and multiplied by the
    // iterations.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ParseAllSettings)->Unit(benchmark::kMicrosecond);

void BM_ParseGameplay(benchmark::State& state) {
    std::string text;
    // The loop keeps one text out of the whole set; this too is done before timing starts.
    for (const auto& f : CachedSamples())
        if (f.first == "gameplay") text = f.second;
    for (auto _ : state) benchmark::DoNotOptimize(ParseSettingsRecord<GameplayData>(text));
}
BENCHMARK(BM_ParseGameplay)->Unit(benchmark::kMicrosecond);

}  // namespace
