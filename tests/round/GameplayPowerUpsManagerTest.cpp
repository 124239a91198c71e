/*
 * Drives the round's power-ups manager on real cards in an engine stepped frame by frame, and
 * checks the cells, the bar and the round summary. Build sets up the screen, Fire activates a kind
 * directly, PowerUpDaub marks a cell and so sets off what it holds, and Run lets flights, delays
 * and timers finish. Placement is random but seeded; tests that need a known target leave only a
 * few cells open with DaubAllBut, or fill the slots of the cells they want avoided. Summary
 * counters and the log are shared state, so Build clears them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/GameConfig.h"
#include "core/GlobalVars.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessRemoteConfig.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "round/BingoCardCellScript.h"
#include "round/BingoCardScript.h"
#include "round/BingoCardsPanelManager.h"
#include "round/BingoScreenParticlesManager.h"
#include "round/CardItemsManager.h"
#include "round/GameplayParamsManager.h"
#include "round/GameplayPowerUpsManager.h"
#include "round/PowerUpTriggerMarkerScript.h"
#include "round/PowerUpsDataManager.h"
#include "round/PowerupBarScript.h"
#include "round/RoundServices.h"
#include "round/SummaryManager.h"

using PT = PowerUpType;
using Manager = GameplayPowerUpsManager;

namespace {

// Timers are met only to within about a frame, so the timing tests look a little before and a
// little after each deadline.
constexpr float kPowerUpsFrame = 1.0f / 60.0f;

// Both texts go into the catalogue unchanged. The activation text decides how a firing places its
// power-up, so a test can change a kind's behaviour by editing it.
struct Entry {
    PT type;
    const char* activation;
    const char* category;
};

// The catalogue pairings the game ships with.
const std::vector<Entry> kCatalogue = {
    {PT::tickets_cell_powerup, "delayed", "resources"},
    {PT::single_rocket_powerup, "delayed", "daub"},
    {PT::single_daub_powerup, "instant", "daub"},
    {PT::double_xp_powerup, "delayed", "resources"},
    {PT::double_daub_powerup, "instant", "daub"},
    {PT::triple_daub_powerup, "instant", "daub"},
    {PT::bees_powerup, "multicelltrigger_x3", "daub"},
    {PT::balloons_powerup, "zeronumbertriggered", "daub"},
    {PT::daub_rain_powerup, "multicelltrigger_x3", "daub"},
    {PT::double_butterflies_powerup, "doubledaubtriggered", "daub"},
    {PT::quadruple_rocket_powerup, "delayed", "daub"},
    {PT::double_fireworks_x3_powerup, "delayed", "daub"},
    {PT::pinwheel_powerup, "cumulative", "daub"},
    {PT::single_fireworks_powerup, "delayed", "daub"},
    {PT::eye_dropper_powerup, "adjacent", "daub"},
    {PT::bingo_finder_x2_powerup, "delayed", "daub"},
};

// The pointers below are null until Build has run, so it comes before any other helper. It runs
// once in a test, because it appends to catalogueData without clearing it.
class InRoundPowerUpsTest : public ::testing::Test {
  protected:
    // The fixed seed makes the random cell choices the same on each run.
    void SetUp() override { engine::Random::InitState(1234); }

    // The bingo screen's power-up side: config, round choices, catalogue, particles, cards and the manager.
    void Build(int cards = 1, bool autoFire = false, std::vector<PT> stack = {PT::single_rocket_powerup}) {
        engine::Services::Set<engine::RemoteConfig>(&remote);
        engine::Log::ClearRecent();
        SummaryManager::ResetSummary();
        GameplayData g;
        // The four entries are equal on purpose: the manager reads the card count on its first
        // frame, before Build sets the round's own, and so needs three daubs whatever it finds.
        g.required_powerup_daubs_by_cards = {3, 3, 3, 3};
        g.powerup_autofire = autoFire;
        // One amount for each bet tier. Build chooses bet 3, so a tickets cell pays the third
        // entry, 7.
        g.tickets_cell_powerup_items_amount = {1, 2, 7, 4, 5, 6};
        config = engine.CreateObject("GameConfig")->AddComponent<GameConfig>();
        config->SetGameConfig(g);

        params = engine.CreateObject("params")->AddComponent<GameplayParamsManager>();
        // Has to be set before the first frame, when the manager decides whether power-ups are
        // enabled for the round.
        params->playWithPowerUps = true;

        for (const Entry& e : kCatalogue) {
            PowerUpsData::PowerUpData d;
            d.powerup_Id = PowerUpsDataManager::PowerUpName(e.type);
            d.activation = e.activation;
            d.category = e.category;
            d.powerup_enum = e.type;
            catalogueData.powerups.push_back(d);
        }
        catalogue = engine.CreateObject("catalogue")->AddComponent<PowerUpsDataManager>();
        // The catalogue points at the fixture's own data, so an entry edited through Def is the
        // one it looks up.
        catalogue->powerUpsData = &catalogueData;
        // Comes before the manager's first frame, which already loads a power-up from the equipped
        // ones.
        SetStack(stack);

        engine::ScreenObject* screen = engine.CreateObject("bingo screen");
        particles = screen->AddChild("particles")->AddComponent<BingoScreenParticlesManager>();
        PowerupBarScript::Create(screen);
        manager = screen->AddChild("powerups")->AddComponent<Manager>();
        // The third value is 1 for the sprite shown at placement and 2 for the one shown once the
        // butterfly has moved.
        manager->powerUpCellSprites = {{PT::double_butterflies_powerup, 1, 1, "butterfly_v1"},
                                       {PT::double_butterflies_powerup, 1, 2, "butterfly_step2_v1"}};
        panel = BingoCardsPanelManager::Create(screen);
        panel->gameplayPowerUpsManager = manager;
        panel->particlesManager = particles;
        panel->Init(cards, true);
        manager->cardsPanelManager = panel;
        engine.Step(kPowerUpsFrame);  // first frame: the manager starts
        // The round's choices, once their manager has read its stored ones.
        params->selectedCardsAmount(cards);
        params->selectedBet(3);
    }

    // The registry holds the address of a fixture member, so it is cleared before that member is
    // destroyed with the test.
    void TearDown() override { engine::Services::Set<engine::RemoteConfig>(nullptr); }

    // Each kind must be in kCatalogue, as the entry found is dereferenced directly.
    void SetStack(const std::vector<PT>& stack) {
        catalogue->selectedPowerUpStackData.clear();
        for (PT t : stack) catalogue->selectedPowerUpStackData.push_back(*catalogue->GetPowerUpData(t));
    }
    // Gives a reference, so that tests can change an entry in place. A kind that is not in the
    // catalogue yields the first entry.
    PowerUpsData::PowerUpData& Def(PT t) {
        for (auto& d : catalogueData.powerups)
            if (d.powerup_enum == t) return d;
        return catalogueData.powerups.front();
    }

    // Steps whole frames and may end up to a frame late: 0.02 s takes two frames, about 0.033 s.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kPowerUpsFrame) engine.Step(kPowerUpsFrame);
    }
    // Card numbers start at 1 and the panel's list at 0, so Card(2) reads index 1.
    BingoCardScript* Card(int n = 1) { return panel->cardsList[static_cast<std::size_t>(n - 1)]; }
    BingoCellsStateController& State(int n = 1) { return *Card(n)->cellsStateController; }

    // Fires a kind as the bar would, on every card.
    void Fire(PT kind) {
        // Replaces whatever the stack had loaded, so a kind can be fired without being equipped
        // and without a charged bar.
        manager->currentPowerUpId = kind;
        manager->ActivateCurrentPowerUp();
    }
    // Reported daubs do not count at once but about a second later, so a Run has to follow before
    // daubsCount is checked.
    void Charge(int daubs) {
        for (int i = 0; i < daubs; ++i) manager->IncreasePowerupBarCompletion();
    }

    // Daubed or bingoed cells, the free centre not counted.
    int Marked(int n = 1) {
        int count = 0;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                if (!(x == 2 && y == 2) && State(n).IsDaubedOrBingoed(x, y)) ++count;
        // With the centre left out, a full card gives 24.
        return count;
    }
    // Counts the cells claimed by something still on its way to them; they are not yet daubed, so
    // Marked does not include them.
    int Locked(int n = 1) {
        int count = 0;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) count += State(n).IsPowerUpLockedCell(x, y) ? 1 : 0;
        return count;
    }
    // A cell that holds the kind in two slots is listed once. The order is by x and then by y, so
    // the same placement gives the same list.
    std::vector<BingoCardCellScript*> CellsHolding(PT kind, int n = 1) {
        std::vector<BingoCardCellScript*> cells;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                auto types = Card(n)->cardItemsManagerInst->GetPowerUpsInCell(x, y);
                if (std::find(types.begin(), types.end(), kind) != types.end()) cells.push_back(Card(n)->GetCell(x, y));
            }
        return cells;
    }
    // Takes the card's own path for power-up daubs, so the daub counts in the summary and sets off
    // what the cell holds. The cell must belong to card n.
    void PowerUpDaub(BingoCardCellScript* cell, int n = 1) { Card(n)->SetPowerUpDaubedCell(cell); }
    // Leaves exactly the listed cells open.
    void DaubAllBut(const std::set<std::pair<int, int>>& open, int n = 1) {
        // A power-up already sitting in one of these cells would go off here, so tests call this
        // before they fire anything.
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                if (!(x == 2 && y == 2) && !open.count({x, y})) PowerUpDaub(Card(n)->GetCell(x, y), n);
    }
    // Groups can stay in activePowerUps after their last cell is gone, so the linked cells are
    // counted and not the groups.
    int WaitingCells() {
        int n = 0;
        for (const auto& g : manager->activePowerUps) n += static_cast<int>(g.linkedCells.size());
        return n;
    }
    std::string BarText() { return manager->powerupBarScript->barText->text; }

    engine::Engine engine;
    engine::HeadlessRemoteConfig remote;
    // These components live on the engine's objects; the fixture only keeps pointers to them and
    // deletes none.
    GameConfig* config = nullptr;
    GameplayParamsManager* params = nullptr;
    PowerUpsData catalogueData;
    PowerUpsDataManager* catalogue = nullptr;
    BingoScreenParticlesManager* particles = nullptr;
    BingoCardsPanelManager* panel = nullptr;
    Manager* manager = nullptr;
};

// ---------------------------------------------------------------------------------------------------
// Effects by kind on a fresh, shown card: what the firing does, then what daubing every placed cell does.

struct KindCase {
    PT kind;
    int placed;              // cells holding the kind after the firing
    int daubedAtFiring;      // cells daubed by the firing itself
    int extraMin, extraMax;  // cells daubed by setting off every placed cell, the placed ones not counted
                             // (a flight may land on another placed cell, which then counts as placed)
    bool consumed;           // a daub of its cell takes the power-up off
};

// Runs one KindCase at a time on a new fixture. Double butterflies are not among the cases: they
// need two daubs each and have tests of their own below.
class KindEffectTest : public InRoundPowerUpsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindEffectTest, FiringThenDaubingEveryPlacedCell) {
    const KindCase& c = GetParam();
    Build();
    Fire(c.kind);
    // Kept from before the daubs, since a consumed power-up leaves its cell and CellsHolding would
    // no longer find it.
    const auto placed = CellsHolding(c.kind);
    EXPECT_EQ(static_cast<int>(placed.size()), c.placed);
    EXPECT_EQ(Marked(), c.daubedAtFiring);
    EXPECT_EQ(manager->powerUpsUsedList, std::vector<PT>{c.kind});
    for (BingoCardCellScript* cell : placed) PowerUpDaub(cell);
    // Flights daub their targets on arrival, so the count has to wait for them.
    Run(3.0f);
    // For daub rain, 15 marked cells give 15 - 0 - 3 = 12, the upper limit. For a triple daub, 3 -
    // 3 - 0 = 0: the firing did all the work.
    const int extra = Marked() - c.daubedAtFiring - static_cast<int>(placed.size());
    EXPECT_GE(extra, c.extraMin);
    EXPECT_LE(extra, c.extraMax);
    // The eye dropper is the exception: a neighbour's daub sets it off, so a daub of its own cell
    // leaves it in place.
    if (c.consumed) {
        EXPECT_TRUE(CellsHolding(c.kind).empty());
    }
    EXPECT_EQ(SummaryManager::nBingoTickets, c.kind == PT::tickets_cell_powerup ? 7 : 0);  // bet tier 3
    EXPECT_EQ(SummaryManager::xpMultiplierCard1, c.kind == PT::double_xp_powerup ? 2 : 1);
}

// Each row gives kind, placed, daubed at firing, least and most extra daubs, consumed. The x3
// fireworks row expects three placed cells and 4 to 6 more daubs; the lower figure leaves room for
// flights that land on a cell of the same firing.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, KindEffectTest,
    ::testing::Values(
        KindCase{PT::single_daub_powerup, 0, 1, 0, 0, true}, KindCase{PT::double_daub_powerup, 0, 2, 0, 0, true},
        KindCase{PT::triple_daub_powerup, 0, 3, 0, 0, true}, KindCase{PT::tickets_cell_powerup, 1, 0, 0, 0, true},
        KindCase{PT::double_xp_powerup, 1, 0, 0, 0, true}, KindCase{PT::single_rocket_powerup, 1, 0, 1, 1, true},
        KindCase{PT::quadruple_rocket_powerup, 1, 0, 4, 4, true},
        KindCase{PT::double_fireworks_x3_powerup, 3, 0, 4, 6, true},
        KindCase{PT::single_fireworks_powerup, 2, 0, 1, 2, true},
        KindCase{PT::bingo_finder_x2_powerup, 2, 0, 1, 2, true}, KindCase{PT::bees_powerup, 3, 0, 3, 3, true},
        KindCase{PT::daub_rain_powerup, 3, 0, 8, 12, true}, KindCase{PT::balloons_powerup, 2, 0, 0, 0, true},
        KindCase{PT::eye_dropper_powerup, 1, 0, 0, 0, false}, KindCase{PT::pinwheel_powerup, 0, 0, 0, 0, true}),
    [](const ::testing::TestParamInfo<KindCase>& testCase) {
        // GoogleTest wants names that are unique and made of letters, digits and underscores,
        // which the power-up ids are.
        return PowerUpsDataManager::PowerUpName(testCase.param.kind);
    });

TEST_F(InRoundPowerUpsTest, FlightsAndMarkedGroupsOnCrowdedCards) {
    Build();
    // Two open cells: a quadruple rocket daubs both and drops its other two flights.
    DaubAllBut({{0, 0}, {1, 1}, {4, 4}});
    Fire(PT::quadruple_rocket_powerup);
    auto rocket = CellsHolding(PT::quadruple_rocket_powerup);
    ASSERT_EQ(rocket.size(), 1u);
    PowerUpDaub(rocket[0]);
    // DaubAllBut marked 24 - 3 = 21 cells, and the rocket's own cell makes 22.
    EXPECT_EQ(Marked(), 22);
    EXPECT_EQ(Locked(), 2);  // both open cells locked for their rockets...
    Run(1.5f);
    EXPECT_EQ(Marked(), 24);  // ...and daubed on arrival
    // Too few empty cells for a marked group: nothing placed, a warning, still recorded.
    Fire(PT::bees_powerup);
    EXPECT_TRUE(engine::Log::Contains("no enough empty cells for powerup bees_powerup"));
    EXPECT_EQ(manager->activePowerUps.size(), 1u);  // only the rocket's own group
    EXPECT_EQ(manager->powerUpsUsedList.size(), 2u);
}

TEST_F(InRoundPowerUpsTest, HiddenCardGetsRocketsAtOnceAndNoBees) {
    Build(2);
    Card(2)->object().SetActive(false);  // behind its mini card
    Fire(PT::single_rocket_powerup);
    PowerUpDaub(CellsHolding(PT::single_rocket_powerup, 2).at(0), 2);
    EXPECT_EQ(Marked(2), 2);  // no flight: the target is daubed at once
    Fire(PT::bees_powerup);
    for (auto* c : CellsHolding(PT::bees_powerup, 2)) PowerUpDaub(c, 2);
    Run(2.0f);
    // On a shown card each of the three bees would daub one more cell, and the total would be 8.
    EXPECT_EQ(Marked(2), 2 + 3);  // the marked cells only: no bees fly on a hidden card
}

TEST_F(InRoundPowerUpsTest, DaubRainLocksItsCellsUntilTheDropsArrive) {
    Build();
    // Eight cells stay open: three take the rain's marks, which leaves five for the drops.
    DaubAllBut({{0, 0}, {0, 1}, {0, 3}, {1, 0}, {1, 1}, {3, 3}, {3, 4}, {4, 4}});
    Fire(PT::daub_rain_powerup);
    auto marked = CellsHolding(PT::daub_rain_powerup);
    ASSERT_EQ(marked.size(), 3u);
    for (auto* c : marked) PowerUpDaub(c);
    // The open cells the rain picked cannot be tapped until their drop lands.
    const int locked = Locked();
    EXPECT_GT(locked, 0);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (State().IsPowerUpLockedCell(x, y)) {
                // Calls the command a tap on the cell runs. The cell must still be locked
                // afterwards: the tap has neither daubed nor released it.
                Card()->commandToCallOnClick(Card()->GetCell(x, y));  // a tap does nothing
                EXPECT_TRUE(State().IsPowerUpLockedCell(x, y));
            }
    // Locked cells are not in this count, so each drop that lands must raise it by exactly one.
    const int before = Marked();
    Run(1.6f);
    EXPECT_EQ(Marked(), before + locked);
}

// ---------------------------------------------------------------------------------------------------
// Charge, firing order, cooldown and activation

TEST_F(InRoundPowerUpsTest, RequiredDaubsFollowTheCardCountAndAreNinetyNineOutsideOneToFour) {
    Build(1);
    GameplayData g = *config->GameplayData();
    // Different amounts show which entry was used: n cards take entry n - 1, so 2 cards need 3
    // daubs. Counts with no entry, such as 0 and 5, get 99.
    g.required_powerup_daubs_by_cards = {2, 3, 4, 5};
    config->SetGameConfig(g);
    struct Row {
        int cards;
        int daubs;
    };
    const Row rows[] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {0, 99}, {5, 99}};
    for (const Row& r : rows) {
        params->selectedCardsAmount(r.cards);
        // Each row needs a new manager, because the required daubs are taken from the round's
        // choices as it starts.
        auto* fresh = engine.CreateObject("fresh powerups")->AddComponent<Manager>();
        fresh->cardsPanelManager = panel;
        engine.Step(kPowerUpsFrame);  // its first frame reads the round's choices
        EXPECT_EQ(fresh->requiredDaubs, r.daubs) << r.cards << " cards";
        fresh->object().Destroy();
        engine.Step(kPowerUpsFrame);
    }
}

TEST_F(InRoundPowerUpsTest, ShuffleIsAStableSortOnFreshKeys) {
    const std::vector<PT> five = {PT::single_rocket_powerup, PT::double_xp_powerup, PT::bees_powerup,
                                  PT::eye_dropper_powerup, PT::tickets_cell_powerup};
    Build(1, false, five);
    // Build has already filled and used the stack; emptying it leaves only the result of this
    // shuffle to compare.
    manager->powerUpStackList.clear();
    engine::Random::InitState(99);
    manager->CreatePowerUpsStack();
    // The same seed gives the test the same numbers the manager drew: one key for each power-up,
    // in equipped order. One draw more or less in CreatePowerUpsStack would shift the keys and
    // fail the comparison.
    engine::Random::InitState(99);
    engine::Rng rng;
    std::vector<std::pair<int, PT>> keyed;
    for (PT t : five) keyed.emplace_back(rng.Next(), t);
    // Compares the keys alone, so that equal keys keep the equipped order: keys 7, 2, 7 give
    // second, first, third. Comparing whole pairs would settle a tie by kind instead.
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<PT> expected;
    for (auto& k : keyed) expected.push_back(k.second);
    EXPECT_EQ(manager->powerUpStackList, expected);
}

TEST_F(InRoundPowerUpsTest, EveryCycleFiresEachEquippedPowerUpOnce) {
    const std::vector<PT> five = {PT::single_rocket_powerup, PT::double_xp_powerup, PT::tickets_cell_powerup,
                                  PT::single_fireworks_powerup, PT::bingo_finder_x2_powerup};
    Build(1, false, five);
    // Three cycles of five. No daubs are charged: in this setup a click fires the loaded power-up
    // whatever the count.
    for (int i = 0; i < 15; ++i) {
        EXPECT_NE(manager->currentPowerUpId, PT::none);
        manager->OnPowerUpButtonClicked();
    }
    const auto& used = manager->powerUpsUsedList;
    ASSERT_EQ(used.size(), 15u);
    for (std::size_t cycle = 0; cycle < 3; ++cycle) {
        // Cuts out one cycle's firings: cycle 1 takes entries 5 to 9.
        std::vector<PT> got(used.begin() + static_cast<long>(cycle * 5),
                            used.begin() + static_cast<long>(cycle * 5 + 5));
        // The order inside a cycle is random, so both lists are sorted and only their contents are
        // compared.
        std::sort(got.begin(), got.end());
        std::vector<PT> want = five;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << "cycle " << cycle;
    }
    EXPECT_EQ(manager->GetUsedPowerUpsAsJson().front(), '[');
}

TEST_F(InRoundPowerUpsTest, ChargeLandsAfterAnUnscaledDelayAndCarriesOver) {
    Build();
    engine.sequencer().timeScale = 0;  // the charge does not follow the tweening time scale
    Charge(3);
    // At 0.9 s none of the daubs count yet, and at 1.0 s all three do.
    Run(0.9f);
    EXPECT_EQ(manager->daubsCount, 0);
    Run(0.1f);
    EXPECT_EQ(manager->daubsCount, 3);
    EXPECT_TRUE(manager->isPowerUpBarFull);
    engine.sequencer().timeScale = 1;
    Run(0.1f);
    EXPECT_EQ(BarText(), "Charged!");
    Charge(1);  // still counts while "Charged!" shows
    Run(1.0f);
    EXPECT_EQ(manager->daubsCount, 4);
    EXPECT_EQ(BarText(), "Charged!");
    manager->OnPowerUpButtonClicked();
    EXPECT_EQ(manager->powerUpsUsedList.size(), 1u);
    // Four daubs less the three required leave one for the next power-up.
    EXPECT_EQ(manager->daubsCount, 1);
    EXPECT_EQ(BarText(), "1/3");
    EXPECT_FALSE(manager->isPowerUpBarFull);
}

TEST_F(InRoundPowerUpsTest, AutoFireFiresAfterTheReadyShow) {
    Build(1, true);
    Charge(4);
    // After one second the daubs have landed and the bar is full, but the firing is still pending;
    // it follows within the next second.
    Run(1.0f);
    EXPECT_TRUE(manager->IsAutoFirePending());
    EXPECT_TRUE(manager->powerUpsUsedList.empty());
    EXPECT_EQ(BarText(), "Charged!");
    Run(1.0f);
    ASSERT_EQ(manager->powerUpsUsedList.size(), 1u);
    // One of the four daubs is left over, as after a tap.
    EXPECT_EQ(manager->daubsCount, 1);
    EXPECT_EQ(BarText(), "1/3");
}

TEST_F(InRoundPowerUpsTest, TapWhileAutoFirePendingFiresOnce) {
    Build(1, true);
    Charge(5);
    Run(1.1f);
    ASSERT_TRUE(manager->IsAutoFirePending());
    // Read before the tap, since firing loads the next power-up in its place.
    const PT loaded = manager->currentPowerUpId;
    manager->OnPowerUpButtonClicked();
    // Runs past the moment the automatic firing was due, to show that the tap took its place and
    // did not add a second one.
    Run(1.5f);
    EXPECT_EQ(manager->powerUpsUsedList, std::vector<PT>{loaded});
    EXPECT_EQ(manager->daubsCount, 2);  // the required daubs came off once
    EXPECT_NE(manager->currentPowerUpId, PT::none);
    // A tap with nothing loaded fires nothing either.
    manager->currentPowerUpId = PT::none;
    manager->OnPowerUpButtonClicked();
    EXPECT_EQ(manager->powerUpsUsedList.size(), 1u);
}

TEST_F(InRoundPowerUpsTest, LiveButtonIsTappableOnlyWhileCharged) {
    // The configured values are static and outlast the test, so they are set before the Globals
    // component is made and put back to their defaults at the end.
    GlobalVars::configured = GlobalVarsConfig{};
    GlobalVars::configured.bingoGameEnv = BingoGameEnv::live;
    engine.CreateObject("Globals")->AddComponent<GlobalVars>();
    Build();
    engine::Button* button = manager->powerupBarScript->powerUpButton;
    EXPECT_FALSE(button->interactable);
    Charge(3);
    Run(1.0f);
    EXPECT_TRUE(button->interactable);
    // The tap is only queued here; the next step delivers it to the button.
    engine.PostTap(&button->object());
    engine.Step(kPowerUpsFrame);
    EXPECT_EQ(manager->powerUpsUsedList.size(), 1u);
    // The firing used up all three daubs, so the bar is no longer charged and the button is off
    // again.
    EXPECT_FALSE(button->interactable);
    GlobalVars::configured = GlobalVarsConfig{};
}

TEST_F(InRoundPowerUpsTest, DevTapChargesTheBarWhateverTheCount) {
    GlobalVars::configured = GlobalVarsConfig{};
    GlobalVars::configured.bingoGameEnv = BingoGameEnv::dev;
    engine.CreateObject("Globals")->AddComponent<GlobalVars>();
    Build(1, true);
    // In the dev environment a tap needs no daubs: it charges the bar at once, and the automatic
    // firing follows later. The second tap finds that firing pending and adds nothing.
    manager->OnPowerUpButtonClicked();
    manager->OnPowerUpButtonClicked();  // one automatic firing at a time
    Run(1.0f);
    EXPECT_EQ(manager->powerUpsUsedList.size(), 1u);
    // No daubs were counted, and the firing leaves the count at 0, not below it.
    EXPECT_EQ(manager->daubsCount, 0);
    GlobalVars::configured = GlobalVarsConfig{};
}

TEST_F(InRoundPowerUpsTest, CooldownHoldsTheChargeAndTheNextPowerUp) {
    Build();
    Def(PT::single_rocket_powerup).cooldown = 10;
    // With the stack empty, LoadNextPowerUp has to build it again from the equipped power-ups.
    manager->powerUpStackList.clear();
    manager->LoadNextPowerUp();  // reload with the cooldown in the catalogue
    ASSERT_TRUE(manager->cooldownTimerPending);
    Charge(3);
    Run(1.0f);
    Charge(1);  // made just before the firing: lands during the cooldown and still counts
    manager->OnPowerUpButtonClicked();
    EXPECT_TRUE(manager->cooldownTimerActive);
    EXPECT_EQ(BarText(), "Cooldown");
    EXPECT_EQ(manager->currentPowerUpId, PT::none);
    Charge(2);  // made during the cooldown: never counted
    Run(2.0f);
    // Three daubs plus the late one, less three for the firing, leave 1. The two made during the
    // cooldown would have raised it to 3.
    EXPECT_EQ(manager->daubsCount, 1);
    // This brings the cooldown to 9.9 s, just short of its 10 s; the next 0.2 s go past the end.
    Run(7.9f);
    EXPECT_TRUE(manager->cooldownTimerActive);
    Run(0.2f);
    EXPECT_FALSE(manager->cooldownTimerActive);
    // The next power-up is loaded only when the cooldown ends, and here the stack holds a single
    // kind.
    EXPECT_EQ(manager->currentPowerUpId, PT::single_rocket_powerup);
    EXPECT_EQ(BarText(), "1/3");
}

TEST_F(InRoundPowerUpsTest, ActivationKindsOnCardsWithFewEmptyCells) {
    Build(2);
    DaubAllBut({{0, 0}, {4, 4}}, 1);
    DaubAllBut({}, 2);
    Fire(PT::double_fireworks_x3_powerup);  // Delayed: up to 3 on card 1, none on card 2
    // The delayed kind settles for the cells there are: two of its three find a place on card 1,
    // and the group's daubCellsCount is 2. Card 2 gets no group at all.
    EXPECT_EQ(CellsHolding(PT::double_fireworks_x3_powerup, 1).size(), 2u);
    EXPECT_TRUE(CellsHolding(PT::double_fireworks_x3_powerup, 2).empty());
    ASSERT_EQ(manager->activePowerUps.size(), 1u);
    EXPECT_EQ(manager->activePowerUps.front().cardNumber, 1);
    EXPECT_EQ(manager->activePowerUps.front().daubCellsCount, 2);

    engine::Log::ClearRecent();
    Fire(PT::eye_dropper_powerup);  // Adjacent: card 2 has no empty cell
    EXPECT_TRUE(engine::Log::Contains("no empty cells for powerup eye_dropper_powerup"));
    Fire(PT::balloons_powerup);  // ZeroNumberTriggered: card 1 has two, card 2 none
    EXPECT_TRUE(engine::Log::Contains("no enough empty cells for powerup balloons_powerup"));
    // An open cell can hold several power-ups. Both cells already carry fireworks, and one the eye
    // dropper, yet the two balloons still find room.
    EXPECT_EQ(CellsHolding(PT::balloons_powerup, 1).size(), 2u);

    // An activation that places nothing is still recorded.
    Def(PT::single_daub_powerup).activation = "multicelltrigger_x2";
    const auto groups = manager->activePowerUps.size();
    manager->daubsCount = 5;
    Fire(PT::single_daub_powerup);
    EXPECT_EQ(manager->activePowerUps.size(), groups);
    EXPECT_EQ(manager->powerUpsUsedList.back(), PT::single_daub_powerup);
    // The charge is spent although nothing was placed: 5 - 3 = 2.
    EXPECT_EQ(manager->daubsCount, 2);
}

TEST_F(InRoundPowerUpsTest, VariantsAdvancePerFiringForMarkedKinds) {
    Build();
    std::vector<int> variants;
    for (int i = 0; i < 4; ++i) {
        Fire(PT::double_butterflies_powerup);
        // A firing adds a group for each butterfly at the end of the list, so back() belongs to
        // the latest firing.
        variants.push_back(manager->activePowerUps.back().variantNumber);
    }
    // The number goes up to 3 and then starts again at 1.
    EXPECT_EQ(variants, (std::vector<int>{1, 2, 3, 1}));
    Fire(PT::eye_dropper_powerup);
    Fire(PT::eye_dropper_powerup);
    // The eye dropper is not a marked kind, so two firings leave its variant at 1.
    EXPECT_EQ(manager->GetPowerUpVariantNumber(PT::eye_dropper_powerup), 1);
}

TEST_F(InRoundPowerUpsTest, PinwheelTakesEffectOnEveryThirdFiring) {
    Build(2);
    Fire(PT::pinwheel_powerup);
    Fire(PT::pinwheel_powerup);
    // Both firings share one entry, whose steps and marker count up together.
    ASSERT_EQ(manager->activeCumulativePowerUps.size(), 1u);
    EXPECT_EQ(manager->activeCumulativePowerUps[0].currentSteps, 2);
    EXPECT_EQ(manager->activeCumulativePowerUps[0].markerScript->currentTriggers, 2);
    Fire(PT::pinwheel_powerup);
    // The entry goes at the third firing itself, before any cell is daubed; the daubs come after
    // the marker's delay.
    EXPECT_TRUE(manager->activeCumulativePowerUps.empty());
    Run(0.2f);
    EXPECT_EQ(Marked(1) + Marked(2), 0);
    Run(1.0f);  // 0.3 s marker, then 0.75 s
    EXPECT_GE(Marked(1), 5);
    EXPECT_LE(Marked(1), 6);
    EXPECT_GE(Marked(2), 5);
    // With the old entry gone, this firing opens a new one at step 1.
    Fire(PT::pinwheel_powerup);
    ASSERT_EQ(manager->activeCumulativePowerUps.size(), 1u);
    EXPECT_EQ(manager->activeCumulativePowerUps[0].currentSteps, 1);
}

// ---------------------------------------------------------------------------------------------------
// Balloons, butterflies, eye dropper, life times

TEST_F(InRoundPowerUpsTest, BalloonsExplodeThreeSecondsAfterANumberEndingInZero) {
    Build();
    Fire(PT::balloons_powerup);
    auto balloons = CellsHolding(PT::balloons_powerup);
    ASSERT_EQ(balloons.size(), 2u);
    EXPECT_TRUE(manager->HasZeroNumberTriggerPowerupActive());
    PowerUpDaub(balloons[0]);  // daubed before the explosion: lost without effect
    // 41 does not end in zero and starts nothing; 40 and 70 both do.
    manager->OnNumberCalled(41);
    EXPECT_FALSE(manager->balloonExplosionActive);
    manager->OnNumberCalled(40);
    Run(2.0f);
    manager->OnNumberCalled(70);  // starts the 3 s again
    // Ends 4.9 s after the call of 40 but only 2.9 s after 70. Had the second call not restarted
    // the wait, the balloon would have gone off already.
    Run(2.9f);
    EXPECT_EQ(Marked(), 1);
    Run(0.2f);
    // The first balloon's cell was daubed by hand, and the explosion adds the cell of the balloon
    // that was left.
    EXPECT_EQ(Marked(), 2);
    EXPECT_FALSE(manager->HasActiveBalloonCells());
    EXPECT_TRUE(CellsHolding(PT::balloons_powerup).empty());
}

TEST_F(InRoundPowerUpsTest, ExpiredBalloonsNoLongerExplode) {
    Build();
    // Set before the firing, so that these balloons get a life of 8 s: the blink is due at 8 - 5 =
    // 3 s, and they are gone by 8.1 s.
    Def(PT::balloons_powerup).deactivation = 8;
    Fire(PT::balloons_powerup);
    auto balloons = CellsHolding(PT::balloons_powerup);
    ASSERT_EQ(balloons.size(), 2u);
    Run(3.1f);
    EXPECT_TRUE(balloons[0]->powerUpDestroy1Active);  // the blink starts 5 s before the end
    Run(5.0f);
    EXPECT_TRUE(CellsHolding(PT::balloons_powerup).empty());
    EXPECT_FALSE(manager->HasActiveBalloonCells());
    manager->OnNumberCalled(20);
    // Longer than the 3 s between a call and the explosion, so a balloon that was still active
    // would show up as a daub.
    Run(3.5f);
    EXPECT_EQ(Marked(), 0);
}

TEST_F(InRoundPowerUpsTest, ButterflyMovesOnItsFirstDaubAndReleasesFiveOnItsSecond) {
    Build();
    Fire(PT::double_butterflies_powerup);
    ASSERT_EQ(manager->activePowerUps.size(), 2u);  // a group per cell
    // Keep one butterfly, so that the other cannot be in the way.
    const auto second = manager->activePowerUps.back().linkedCells[0];
    // A butterfly is known both to its cell's slot and to its group in the manager, so it is taken
    // out of both.
    Card()->RemoveCellPowerUp(second.posX, second.posY, second.powerUpSlot);
    manager->activePowerUps.pop_back();
    // Refers into the first group, so it is taken after the removal above, and nothing is fired
    // after it: a new group could leave the reference dangling.
    auto& linked = manager->activePowerUps.front().linkedCells;
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked[0].requiredDaubs, 2);
    BingoCardCellScript* first = Card()->GetCell(linked[0].posX, linked[0].posY);
    EXPECT_EQ(first->powerUpSlotImages[0]->sprite, "butterfly_v1");

    PowerUpDaub(first);
    ASSERT_EQ(linked.size(), 1u);
    // The link moves to the target cell at the daub itself, before the butterfly lands, and one of
    // the two required daubs is used up.
    EXPECT_EQ(linked[0].requiredDaubs, 1);
    BingoCardCellScript* target = Card()->GetCell(linked[0].posX, linked[0].posY);
    ASSERT_NE(target, first);
    EXPECT_TRUE(State().IsNonDaubedCell(target->posX, target->posY));  // not locked
    Run(1.2f);
    ASSERT_EQ(CellsHolding(PT::double_butterflies_powerup), std::vector<BingoCardCellScript*>{target});
    // Slots are numbered from 1 and their images from 0.
    EXPECT_EQ(target->powerUpSlotImages[static_cast<std::size_t>(linked[0].powerUpSlot - 1)]->sprite,
              "butterfly_step2_v1");
    EXPECT_EQ(Marked(), 1);

    PowerUpDaub(target);
    EXPECT_TRUE(linked.empty());
    Run(1.2f);
    // The two cells daubed by hand, plus one for each of the five butterflies released.
    EXPECT_EQ(Marked(), 2 + 5);
    EXPECT_TRUE(CellsHolding(PT::double_butterflies_powerup).empty());
}

TEST_F(InRoundPowerUpsTest, ButterflyLandingOnAFullCellEndsWithoutEffect) {
    Build();
    DaubAllBut({{0, 0}, {4, 4}});
    Fire(PT::double_butterflies_powerup);
    ASSERT_EQ(CellsHolding(PT::double_butterflies_powerup).size(), 2u);
    // Fill (4, 4)'s free slots, so the butterfly from (0, 0) has nowhere to sit.
    CardItemsManager* items = Card()->cardItemsManagerInst;
    // The cell's own butterfly sits in slot 1, so filling slots 2 and 3 leaves none free.
    items->SetPowerUpInCell(PT::tickets_cell_powerup, {4, 4}, 2);
    items->SetPowerUpInCell(PT::tickets_cell_powerup, {4, 4}, 3);
    PowerUpDaub(Card()->GetCell(0, 0));
    Run(1.2f);
    EXPECT_TRUE(engine::Log::Contains("no free power-up slot for double_butterflies_powerup"));
    EXPECT_EQ(WaitingCells(), 1);  // only the butterfly that sits on (4, 4) itself
}

TEST_F(InRoundPowerUpsTest, EyeDropperAnswersOnlyOrthogonalNeighbours) {
    Build();
    DaubAllBut({{1, 1}, {0, 0}, {1, 0}});
    // Full slots on (0, 0) and (1, 0): the dropper can only go to (1, 1).
    CardItemsManager* items = Card()->cardItemsManagerInst;
    for (int slot = 1; slot <= 3; ++slot) {
        items->SetPowerUpInCell(PT::tickets_cell_powerup, {0, 0}, slot);
        items->SetPowerUpInCell(PT::tickets_cell_powerup, {1, 0}, slot);
    }
    Fire(PT::eye_dropper_powerup);
    ASSERT_EQ(CellsHolding(PT::eye_dropper_powerup), std::vector<BingoCardCellScript*>{Card()->GetCell(1, 1)});
    // DaubAllBut has already raised this counter, so the test compares against its value from
    // here.
    const int daubs = SummaryManager::nDaubsCard1;
    // (0, 0) differs from (1, 1) in both x and y, so it must not set off the dropper; (1, 0) below
    // differs in y alone.
    PowerUpDaub(Card()->GetCell(0, 0));  // diagonal
    Run(2.0f);
    EXPECT_TRUE(State().IsNonDaubedCell(1, 1));
    EXPECT_EQ(CellsHolding(PT::eye_dropper_powerup).size(), 1u);
    PowerUpDaub(Card()->GetCell(1, 0));                          // next to it
    EXPECT_TRUE(CellsHolding(PT::eye_dropper_powerup).empty());  // off its cell at once
    EXPECT_EQ(WaitingCells(), 0);
    Run(1.6f);
    EXPECT_FALSE(State().IsNonDaubedCell(1, 1));  // daubed when the animation called back
    // The three are (0, 0) and (1, 0) daubed here and (1, 1) daubed by the dropper.
    EXPECT_EQ(SummaryManager::nDaubsCard1, daubs + 3);
}

TEST_F(InRoundPowerUpsTest, PowerUpDaubOfACellDaubedMeanwhileIsIgnored) {
    Build();
    DaubAllBut({{1, 1}, {1, 0}, {4, 4}});
    CardItemsManager* items = Card()->cardItemsManagerInst;
    // With these slots full, the dropper and then the rocket can only go to (1, 1), where they
    // share the cell.
    for (int slot = 1; slot <= 3; ++slot) {
        items->SetPowerUpInCell(PT::tickets_cell_powerup, {1, 0}, slot);
        items->SetPowerUpInCell(PT::tickets_cell_powerup, {4, 4}, slot);
    }
    Fire(PT::eye_dropper_powerup);  // on (1, 1)
    Fire(PT::single_rocket_powerup);
    ASSERT_EQ(CellsHolding(PT::single_rocket_powerup), std::vector<BingoCardCellScript*>{Card()->GetCell(1, 1)});
    const int daubs = SummaryManager::nDaubsCard1;
    PowerUpDaub(Card()->GetCell(1, 0));  // sets off the dropper: (1, 1) in 1.45 s
    Run(0.5f);
    PowerUpDaub(Card()->GetCell(1, 1));  // daubed meanwhile: its rocket flies now
    Run(2.0f);
    // (1, 0), (1, 1) and the rocket's (4, 4): the dropper's late daub neither counts nor fires again.
    EXPECT_EQ(SummaryManager::nDaubsCard1, daubs + 3);
    // 21 cells from the start plus these three fill the card.
    EXPECT_EQ(Marked(), 24);
    // A second daub of (1, 1) would set off its rocket again, after its link was gone, and log
    // this message.
    EXPECT_FALSE(engine::Log::Contains("linked cells null for single_rocket_powerup"));
}

TEST_F(InRoundPowerUpsTest, ExpiredPowerUpLeavesItsGroup) {
    Build();
    Def(PT::tickets_cell_powerup).deactivation = 8;
    // With one cell open, both firings of this test must land on (3, 3).
    DaubAllBut({{3, 3}});
    Fire(PT::tickets_cell_powerup);
    ASSERT_EQ(CellsHolding(PT::tickets_cell_powerup).size(), 1u);
    Run(8.1f);
    EXPECT_TRUE(CellsHolding(PT::tickets_cell_powerup).empty());
    EXPECT_EQ(WaitingCells(), 0);
    EXPECT_TRUE(manager->activeDestroyablePowerUps.empty());
    // A new one on the same cell and slot is its own group's, and a daub settles it.
    Fire(PT::tickets_cell_powerup);
    PowerUpDaub(Card()->GetCell(3, 3));
    EXPECT_EQ(WaitingCells(), 0);
    // One payment of 7: the expired tickets cell gave nothing.
    EXPECT_EQ(SummaryManager::nBingoTickets, 7);
    EXPECT_TRUE(manager->activeDestroyablePowerUps.empty());
}

TEST_F(InRoundPowerUpsTest, RoundWithoutPowerUpsHidesTheBarAndCountsNothing) {
    Build();
    params->playWithPowerUps = false;
    auto* other = engine.CreateObject("other screen")->AddComponent<Manager>();
    // Shares the first manager's bar, so that the test can see this manager hide it.
    other->powerupBarScript = manager->powerupBarScript;
    engine.Step(kPowerUpsFrame);
    EXPECT_FALSE(other->isPowerUpEnabled);
    EXPECT_FALSE(manager->powerupBarScript->object().activeSelf());
    other->IncreasePowerupBarCompletion();
    // Long enough for a daub to be counted if power-ups were enabled.
    Run(1.0f);
    EXPECT_EQ(other->daubsCount, 0);
}

}  // namespace
