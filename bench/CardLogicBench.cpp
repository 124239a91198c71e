// Cost of the card logic of one whole round: the call list, four cards' numbers and cell state, and
// every one of the 75 called numbers daubed on every card that holds it, with the line checks and
// bingo marking the card does after each daub.
#include <benchmark/benchmark.h>

#include <array>

#include "platform/random.h"
#include "round/BingoCellsStateController.h"
#include "round/CallListGenerator.h"
#include "round/NumberGenerator.h"

namespace {

constexpr int kCards = 4;

struct Card {
    NumberGenerator numbers;
    BingoCellsStateController cells;
    // Where each number sits on this card, so a called number finds its cell at once.
    std::array<CellPosition, 76> cellOfNumber;
    int bingos = 0;
};

void SetUpRound(std::array<Card, kCards>& cards, int guaranteed) {
    CallListGenerator::ClearCallListMade();
    CallListGenerator::Awake1();
    for (Card& card : cards) {
        card.cells.Init();
        const auto& grid = guaranteed > 0 ? card.numbers.BuildGuaranteedBoardList(guaranteed)
                                          : card.numbers.BuildRandomBoardList();
        card.cellOfNumber.fill(CellPosition::None());
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                if (!(x == 2 && y == 2)) card.cellOfNumber[grid[x][y]] = CellPosition(x, y);
        card.cells.AddInitialItem(InitialItem::Coins, card.cells.GetInitialEmptyCellPosition());
        for (CellPosition p : card.cells.GetInitialItemEmptyCellsPositionList(2))
            card.cells.AddInitialItem(InitialItem::JackpotGem, p);
        card.bingos = 0;
    }
}

void DaubEveryCall(std::array<Card, kCards>& cards, benchmark::State& state) {
    for (int number : CallListGenerator::GetCallList()) {
        for (Card& card : cards) {
            CellPosition p = card.cellOfNumber[number];
            if (p.IsNone()) continue;
            if (card.cells.DaubCell(p.x, p.y, false) != BingoCellsStateController::DaubResult::Daubed) continue;
            benchmark::DoNotOptimize(card.cells.GetInitialItem(p.x, p.y));
            if (!card.cells.CheckIfBingo()) continue;
            int n = card.cells.GetNewBingosCount();
            card.bingos += n;
            if (n <= 0) continue;
            for (const auto& line : card.cells.GetNewBingosCellsMap())
                for (CellPosition c : line) card.cells.SetBingoedCell(c.x, c.y);
        }
    }
    for (Card& card : cards) {
        if (card.bingos != 13) state.SkipWithError("a full round must score every pattern");
    }
}

void BM_CardLogicFullRound(benchmark::State& state) {
    const int guaranteed = static_cast<int>(state.range(0));
    engine::Random::InitState(2024);
    CallListGenerator::ResetForNewRun();
    CallListGenerator::SetTotalBallCallsSource([] { return 75; });
    std::array<Card, kCards> cards;
    for (auto _ : state) {
        SetUpRound(cards, guaranteed);
        DaubEveryCall(cards, state);
        benchmark::ClobberMemory();
    }
    state.SetLabel(guaranteed > 0 ? "guaranteed build" : "random build");
}

// The daubs and line checks alone: the round is set up once and its fresh cell state copied back.
void BM_CardLogicDaubsOnly(benchmark::State& state) {
    engine::Random::InitState(2024);
    CallListGenerator::ResetForNewRun();
    CallListGenerator::SetTotalBallCallsSource([] { return 75; });
    std::array<Card, kCards> fresh;
    SetUpRound(fresh, 0);
    std::array<Card, kCards> cards = fresh;
    for (auto _ : state) {
        for (int i = 0; i < kCards; ++i) {
            cards[i].cells = fresh[i].cells;
            cards[i].bingos = 0;
        }
        DaubEveryCall(cards, state);
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_CardLogicFullRound)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardLogicDaubsOnly)->Unit(benchmark::kMicrosecond);
