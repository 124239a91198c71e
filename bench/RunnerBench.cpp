// The headless runner as a player runs it: the real frame driver and runner session against the local
// backend (in-process on loopback, on threads of its own). The CPU of the runner's thread for each round,
// 4 cards, from the lobby back to the lobby, after the new player's tutorial round; and the searches of
// the object tree its frames make.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "app/common/FrameDriver.h"
#include "app/common/RunnerSession.h"
#include "bench/BenchSupport.h"
#include "core/CurrenciesManager.h"
#include "tests/support/GameHarness.h"

namespace {

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// range(0): rounds played by one new player, one after another.
void BM_RunnerRounds4Cards(benchmark::State& state) {
    const int rounds = static_cast<int>(state.range(0));
    std::vector<double> costs;
    double searches = 0, frames = 0;
    for (auto _ : state) {
        GameHarness game{"bingo-runner-bench"};
        std::string error;
        if (!game.StartBackend(error)) {
            state.SkipWithError("the local backend did not start");
            return;
        }
        game.runSettings.cards = 4;
        game.runSettings.seed = 5;
        GameApp& app = game.MakeApp();
        if (!app.Start(error)) {
            state.SkipWithError("the game did not start");
            return;
        }
        FrameDriver driver(app, FrameDriverOptions{});
        RunnerSession session(driver, game.runSettings, "bingo");
        QuietStdout quiet;
        if (!session.ReachLobby()) {
            state.SkipWithError("the lobby was not reached");
            return;
        }
        // A new player's first round is the tutorial's fixed two-card round; the rounds measured are the
        // player's own.
        if (session.PlayRounds(1) != 0) {
            state.SkipWithError("the first round could not be played");
            return;
        }
        const auto searchesBefore = app.engine().treeSearches();
        const auto framesBefore = app.engine().frameCount();
        double total = 0;
        for (int round = 1; round <= rounds; ++round) {
            // A hundred rounds cost more tickets than a new player earns: the wallet is topped up.
            if (CurrenciesManager* wallet = CurrenciesManager::Instance(); wallet && wallet->GetTicketsAmount() < 8)
                wallet->AddTickets(100, 0, {});
            const double start = ThreadCpuSeconds();
            if (session.PlayRounds(1) != 0) {
                state.SkipWithError("a round could not be played");
                return;
            }
            costs.push_back(ThreadCpuSeconds() - start);
            total += costs.back();
        }
        searches += static_cast<double>(app.engine().treeSearches() - searchesBefore);
        frames += static_cast<double>(app.engine().frameCount() - framesBefore);
        state.SetIterationTime(total);
    }
    if (costs.empty()) return;
    double total = 0;
    for (double c : costs) total += c;
    // A frame that searched the tree would give one search a frame or more; the odd search when a
    // screen starts stays far below this.
    const double perFrame = frames > 0 ? searches / frames : 0;
    if (perFrame > 0.01) state.SkipWithError("the runner's frames search the object tree");
    state.counters["rounds_per_cpu_s"] = static_cast<double>(costs.size()) / total;
    state.counters["cpu_ms_per_round"] = 1000.0 * total / static_cast<double>(costs.size());
    state.counters["median_ms"] = 1000.0 * Median(costs);
    state.counters["round1_ms"] = 1000.0 * costs.front();
    state.counters["last_ms"] = 1000.0 * costs.back();
    state.counters["last_over_first"] = costs.back() / costs.front();
    // The cost of the tenth round measured against the first.
    if (costs.size() >= 10) state.counters["r10_over_r1"] = costs[9] / costs[0];
    state.counters["tree_searches_per_frame"] = perFrame;
}
BENCHMARK(BM_RunnerRounds4Cards)->Arg(10)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
