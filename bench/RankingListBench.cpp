// The after-round ranking list with long leaderboards: building it (Init) and one scroll step that moves
// its window, at 100 and 1,000 rows. The "widgets" counter is the row widgets the list made; it must stay
// the same whatever the number of rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/frame.h"
#include "tournaments/LeaderboardPlayerData.h"
#include "tournaments/RecyclableDailyRankingPanelScript.h"

using namespace engine;

namespace {

std::vector<LeaderboardRow> Rows(int count, LeaderboardRow& own) {
    std::vector<LeaderboardRow> rows;
    for (int i = 0; i < count; ++i) {
        auto r = std::make_shared<LeaderboardPlayerData>();
        r->playerID = "P" + std::to_string(i);
        r->playerName = "Player" + std::to_string(i) + "#0001";
        r->score = 100000 - 10 * i;
        r->ranking = i + 1;
        r->joinedToRanking = true;
        r->playerRange = 3;
        rows.push_back(r);
    }
    own = rows[static_cast<std::size_t>(count * 3 / 4)];
    own->currentPlayer = true;
    return rows;
}

std::size_t Widgets(const RecyclableDailyRankingPanelScript& list) {
    return list.visiblePanels.Count() + list.fixedPanels.size() + (list.currentPlayerRowObject ? 1 : 0);
}

void BM_RankingListInit(benchmark::State& state) {
    Engine engine;
    ScreenObject* canvas = engine.CreateObject("canvas");
    canvas->rect.Stretch();
    LeaderboardRow own;
    const std::vector<LeaderboardRow> rows = Rows(static_cast<int>(state.range(0)), own);
    auto current = std::make_shared<LeaderboardPlayerData>(*own);
    current->ranking = own->ranking / 2;
    std::size_t widgets = 0;
    for (auto _ : state) {
        RecyclableDailyRankingPanelScript* list = RecyclableDailyRankingPanelScript::Build(*canvas);
        list->Init(rows, own, current, nullptr);
        widgets = Widgets(*list);
        state.PauseTiming();
        list->object().Destroy();
        engine.Step(0);
        state.ResumeTiming();
    }
    state.counters["widgets"] = static_cast<double>(widgets);
}
BENCHMARK(BM_RankingListInit)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RankingListScrollStep(benchmark::State& state) {
    Engine engine;
    ScreenObject* canvas = engine.CreateObject("canvas");
    canvas->rect.Stretch();
    LeaderboardRow own;
    const std::vector<LeaderboardRow> rows = Rows(static_cast<int>(state.range(0)), own);
    RecyclableDailyRankingPanelScript* list = RecyclableDailyRankingPanelScript::Build(*canvas);
    list->Init(rows, own, own, nullptr);
    // Two offsets a few rows apart, so every step moves the window and refills its widgets.
    const float a = list->ContentOffset();
    const float b = a - 3 * list->panelHeight;
    bool flip = false;
    for (auto _ : state) {
        list->SetContentOffset(flip ? a : b);
        flip = !flip;
        benchmark::DoNotOptimize(list->currentVisiblePanelIndex);
    }
    state.counters["widgets"] = static_cast<double>(Widgets(*list));
}
BENCHMARK(BM_RankingListScrollStep)->Arg(100)->Arg(1000);

}  // namespace
