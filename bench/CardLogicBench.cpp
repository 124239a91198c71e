// Cost of the card logic of one whole round: the call list, four cards' numbers and cell state, and
// every one of the 75 called numbers daubed on every card that holds it, with the line checks and
// bingo marking the card does after each daub. First on the bare cell state, then on the real card
// objects of the bingo screen.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/random.h"
#include "round/BingoCellsStateController.h"
#include "round/CallListGenerator.h"
#include "round/NumberGenerator.h"
#include "tests/round/RoundFakes.h"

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
        const auto& grid =
            guaranteed > 0 ? card.numbers.BuildGuaranteedBoardList(guaranteed) : card.numbers.BuildRandomBoardList();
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
    FakeCallListLength callListLength;
    callListLength.Install(75);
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
    FakeCallListLength callListLength;
    callListLength.Install(75);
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

// --- The same work with nothing but masks, as a floor to hold the game's classes against: the call list
// by Fisher-Yates, four cards of 25-bit masks whose columns are five of fifteen numbers, every call
// daubed and the new lines counted after each daub. Then the game's own classes doing exactly that. ---

namespace {

// splitmix64: tiny state, good enough for a benchmark's shuffles.
struct BareRng {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>((Next() >> 32) * static_cast<std::uint64_t>(n) >> 32); }
};

constexpr std::uint32_t Bit(int x, int y) { return 1u << (x * 5 + y); }

constexpr std::array<std::uint32_t, 13> BareLines() {
    std::array<std::uint32_t, 13> lines{};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            lines[i] |= Bit(i, j);
            lines[5 + i] |= Bit(j, i);
        }
    for (int i = 0; i < 5; ++i) {
        lines[10] |= Bit(i, i);
        lines[11] |= Bit(4 - i, i);
    }
    lines[12] = Bit(0, 0) | Bit(0, 4) | Bit(4, 0) | Bit(4, 4);
    return lines;
}
constexpr std::array<std::uint32_t, 13> kBareLines = BareLines();

struct BareCard {
    std::array<std::int8_t, 76> cellOf;
    std::uint32_t daubed;
    std::uint32_t bingoed;
    int bingos;
};

void BM_BareCardLogicRound(benchmark::State& state) {
    const int calls = static_cast<int>(state.range(0));
    BareRng rng{2024};
    std::array<BareCard, kCards> cards;
    int lines = 0;
    for (auto _ : state) {
        std::array<std::int8_t, 75> callList;
        for (int i = 0; i < 75; ++i) callList[i] = static_cast<std::int8_t>(i + 1);
        for (int i = 74; i > 0; --i) std::swap(callList[i], callList[rng.Below(i + 1)]);
        for (BareCard& card : cards) {
            card.cellOf.fill(-1);
            for (int x = 0; x < 5; ++x) {
                std::array<std::int8_t, 15> column;
                for (int k = 0; k < 15; ++k) column[k] = static_cast<std::int8_t>(15 * x + k + 1);
                for (int y = 0; y < 5; ++y) {
                    std::swap(column[y], column[y + rng.Below(15 - y)]);
                    if (!(x == 2 && y == 2)) card.cellOf[column[y]] = static_cast<std::int8_t>(x * 5 + y);
                }
            }
            card.daubed = card.bingoed = Bit(2, 2);
            card.bingos = 0;
        }
        for (int c = 0; c < calls; ++c) {
            const int number = callList[c];
            for (BareCard& card : cards) {
                const int cell = card.cellOf[number];
                if (cell < 0 || (card.daubed >> cell & 1u)) continue;
                card.daubed |= 1u << cell;
                // Every line is judged on the state before this daub's lines are marked.
                std::uint32_t marked = card.bingoed;
                for (std::uint32_t line : kBareLines) {
                    if ((card.daubed & line) != line || (card.bingoed & line) == line) continue;
                    marked |= line;
                    ++card.bingos;
                }
                card.bingoed = marked;
            }
        }
        for (const BareCard& card : cards) lines += card.bingos;
        benchmark::DoNotOptimize(lines);
    }
    if (calls == 75 && lines != 13 * kCards * static_cast<int>(state.iterations()))
        state.SkipWithError("a full round must score every pattern");
    state.SetLabel(std::to_string(calls) + " calls, 4 cards");
}

// The game's classes: the call list from CallListGenerator, each card's numbers from NumberGenerator,
// its cell state and line checks from BingoCellsStateController.
void BM_GameCardLogicRound(benchmark::State& state) {
    const int calls = static_cast<int>(state.range(0));
    engine::Random::InitState(2024);
    CallListGenerator::ResetForNewRun();
    FakeCallListLength callListLength;
    callListLength.Install(calls);
    std::array<Card, kCards> cards;
    int lines = 0;
    for (auto _ : state) {
        CallListGenerator::ClearCallListMade();
        CallListGenerator::Awake1();
        for (Card& card : cards) {
            card.cells.Init();
            const auto& grid = card.numbers.BuildRandomBoardList();
            card.cellOfNumber.fill(CellPosition::None());
            for (int x = 0; x < 5; ++x)
                for (int y = 0; y < 5; ++y)
                    if (!(x == 2 && y == 2)) card.cellOfNumber[grid[x][y]] = CellPosition(x, y);
            card.bingos = 0;
        }
        for (int number : CallListGenerator::GetCallList()) {
            for (Card& card : cards) {
                CellPosition p = card.cellOfNumber[number];
                if (p.IsNone()) continue;
                if (card.cells.DaubCell(p.x, p.y, false) != BingoCellsStateController::DaubResult::Daubed) continue;
                if (!card.cells.CheckIfBingo()) continue;
                int n = card.cells.GetNewBingosCount();
                card.bingos += n;
                if (n <= 0) continue;
                // As the card does: the map's last n lines are this daub's.
                const auto& map = card.cells.GetNewBingosCellsMap();
                for (std::size_t i = map.size() - static_cast<std::size_t>(n); i < map.size(); ++i)
                    for (CellPosition c : map[i]) card.cells.SetBingoedCell(c.x, c.y);
            }
        }
        for (const Card& card : cards) lines += card.bingos;
        benchmark::DoNotOptimize(lines);
    }
    if (calls == 75 && lines != 13 * kCards * static_cast<int>(state.iterations()))
        state.SkipWithError("a full round must score every pattern");
    CallListGenerator::ResetForNewRun();
    state.SetLabel(std::to_string(calls) + " calls, 4 cards");
}

}  // namespace

BENCHMARK(BM_BareCardLogicRound)->Arg(40)->Arg(75)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameCardLogicRound)->Arg(40)->Arg(75)->Unit(benchmark::kMicrosecond);

// --- The same round on real card objects: four BingoCardScript cards made by the cards panel, each
// called number daubed on every card through the card's own daub path (ball check, cell view, summary,
// item collection, adjacent power-ups, line checks, bingo marking and effects). ---

#include "app/common/GameRoundServices.h"
#include "core/SettingsRecords.h"
#include "platform/frame.h"
#include "platform/services.h"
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
    FakeRoundServicesOver<GameRoundServices> roundServices;
    FakeCallListLength callListLength;
    engine::ScreenObject* screen = nullptr;
    InitialCardItemsManager* items = nullptr;

    CardScreen() {
        RoundState::ResetForNewRun();
        engine::Services::Set<RoundServices>(&roundServices);
        records.betCoinsData = BetCoinsData{{10, 20, 30, 40, 50, 60}};
        roundServices.settingsRecords = [this] { return &records; };
        roundServices.saveDataToStoredSettings = [] {};
        roundServices.logEvent = [](const std::string&, const std::vector<RoundEventParameter>&) {};
        callListLength.Install(75);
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
