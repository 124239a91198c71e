// Cost of the card logic of one whole round: the call list, four cards' numbers and cell state, and
// every one of the 75 called numbers daubed on every card that holds it, with the line checks and
// bingo marking the card does after each daub. First on the bare cell state, then on the real card
// objects of the bingo screen.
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

// --- The same round on real card objects: four BingoCardScript cards made by the cards panel, each
// called number daubed on every card through the card's own daub path (ball check, cell view, summary,
// item collection, adjacent power-ups, line checks, bingo marking and effects). ---

#include "core/SettingsRecords.h"
#include "platform/engine.h"
#include "round/BallMovementManager.h"
#include "round/BingoCardScript.h"
#include "round/BingoCardsPanelManager.h"
#include "round/BingoScreenParticlesManager.h"
#include "round/GameplayParamsManager.h"
#include "round/GameplaySoundManager.h"
#include "round/InitialCardItemsManager.h"
#include "round/RoundServices.h"
#include "round/RoundState.h"
#include "round/SummaryManager.h"
#include "tests/round/FakeRoundServices.h"

namespace {

struct CardScreen {
    engine::Engine engine;
    SettingsRecords records;
    FakeRoundServices roundServices;
    engine::ScreenObject* screen = nullptr;
    InitialCardItemsManager* items = nullptr;

    CardScreen() {
        RoundState::ResetForNewRun();
        engine::Services::Set<RoundServices>(&roundServices);
        records.betCoinsData = BetCoinsData{{10, 20, 30, 40, 50, 60}};
        roundServices.settingsRecords = [this] { return &records; };
        roundServices.saveDataToStoredSettings = [] {};
        roundServices.logEvent = [](const std::string&, const std::vector<RoundEventParameter>&) {};
        CallListGenerator::SetTotalBallCallsSource([] { return 75; });
        screen = engine.CreateObject("bingo_screen");
        screen->rect.Stretch();
        engine.CreateObject("params")->AddComponent<GameplayParamsManager>()->selectedBet(2);
        screen->AddChild("sounds")->AddComponent<GameplaySoundManager>();
        screen->AddChild("particles")->AddComponent<BingoScreenParticlesManager>();
        items = screen->AddChild("items")->AddComponent<InitialCardItemsManager>();
    }
    ~CardScreen() {
        engine::Services::Set<RoundServices>(nullptr);
        RoundState::ResetForNewRun();
    }

    BingoCardsPanelManager* NewRound() {
        CallListGenerator::ClearCallListMade();
        screen->AddChild("controller")->AddComponent<BallMovementManager>();  // makes the call list
        SummaryManager::ResetSummary();
        BingoCardsPanelManager* panel = BingoCardsPanelManager::Create(screen);
        panel->initialCardItemsManager = items;
        panel->Init(4, false);
        return panel;
    }

    void PlayRound(BingoCardsPanelManager* panel, benchmark::State& state) {
        const auto& list = CallListGenerator::GetCallList();
        for (std::size_t i = 0; i < list.size(); ++i) {
            BallMovementManager::ballCalledIndex = static_cast<int>(i) + 1;
            for (BingoCardScript* card : panel->GetCards()) card->AutoDaubNumber(list[i]);
        }
        for (BingoCardScript* card : panel->GetCards())
            if (card->bingosCount != 13) state.SkipWithError("a full round must score every pattern on every card");
    }

    // Leaves nothing of the round behind: its objects and their effects go at the end of a frame.
    void EndRound(BingoCardsPanelManager* panel) {
        panel->object().Destroy();
        for (engine::ScreenObject* o : {screen->Find("controller")})
            if (o) o->Destroy();
        engine.Step(3.5f);
    }
};

void BM_CardScriptsFullRound(benchmark::State& state) {
    engine::Random::InitState(2024);
    CallListGenerator::ResetForNewRun();
    CardScreen screen;
    for (auto _ : state) {
        BingoCardsPanelManager* panel = screen.NewRound();
        screen.PlayRound(panel, state);
        state.PauseTiming();
        screen.EndRound(panel);
        state.ResumeTiming();
    }
    state.SetLabel("4 cards made and 75 balls daubed, per round");
}

void BM_CardScriptsDaubsOnly(benchmark::State& state) {
    engine::Random::InitState(2024);
    CallListGenerator::ResetForNewRun();
    CardScreen screen;
    for (auto _ : state) {
        state.PauseTiming();
        BingoCardsPanelManager* panel = screen.NewRound();
        state.ResumeTiming();
        screen.PlayRound(panel, state);
        state.PauseTiming();
        screen.EndRound(panel);
        state.ResumeTiming();
    }
    state.SetLabel("75 balls daubed on 4 cards, per round");
}

}  // namespace

BENCHMARK(BM_CardScriptsFullRound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CardScriptsDaubsOnly)->Unit(benchmark::kMicrosecond);
