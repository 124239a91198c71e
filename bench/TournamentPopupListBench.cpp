// The tournament popup's leaderboard with long tiers: building it (Init) and one scroll step that moves its
// window, at 100 and 1,000 rows. The "widgets" counter is the row widgets the list holds (the pinned own
// row included); it must stay the same whatever the number of rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/frame.h"
#include "tournaments/LeaderboardPlayerData.h"
#include "tournaments/TournamentRecyclableScrollPanel.h"

using namespace engine;

namespace {

std::vector<LeaderboardRow> Rows(int count) {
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
    rows[static_cast<std::size_t>(count * 3 / 4)]->currentPlayer = true;
    return rows;
}

std::size_t Widgets(const TournamentRecyclableScrollPanel& list) {
    return list.visiblePanels.Count() + (list.fixedPlayerRow ? 1 : 0);
}

TournamentRecyclableScrollPanel* Build(ScreenObject& canvas) {
    return TournamentRecyclableScrollPanel::Build(canvas, {0, 0}, {880, 780});
}

void BM_TournamentPopupListInit(benchmark::State& state) {
    Engine engine;
    ScreenObject* canvas = engine.CreateObject("canvas");
    canvas->rect.Stretch();
    const std::vector<LeaderboardRow> rows = Rows(static_cast<int>(state.range(0)));
    std::size_t widgets = 0;
    for (auto _ : state) {
        TournamentRecyclableScrollPanel* list = Build(*canvas);
        list->Init(rows);
        widgets = Widgets(*list);
        state.PauseTiming();
        list->object().Destroy();
        engine.Step(0);
        state.ResumeTiming();
    }
    state.counters["widgets"] = static_cast<double>(widgets);
}
BENCHMARK(BM_TournamentPopupListInit)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TournamentPopupListScrollStep(benchmark::State& state) {
    Engine engine;
    ScreenObject* canvas = engine.CreateObject("canvas");
    canvas->rect.Stretch();
    const std::vector<LeaderboardRow> rows = Rows(static_cast<int>(state.range(0)));
    TournamentRecyclableScrollPanel* list = Build(*canvas);
    list->Init(rows);
    // Two offsets a row apart in the middle of the list, so every step moves the window by one place.
    const float a = list->panelHeight * static_cast<float>(rows.size() / 2);
    const float b = a + list->panelHeight;
    bool flip = false;
    for (auto _ : state) {
        list->SetContentOffset(flip ? a : b);
        flip = !flip;
        benchmark::DoNotOptimize(list->currentVisiblePanelIndex);
    }
    state.counters["widgets"] = static_cast<double>(Widgets(*list));
}
BENCHMARK(BM_TournamentPopupListScrollStep)->Arg(100)->Arg(1000);

}  // namespace
