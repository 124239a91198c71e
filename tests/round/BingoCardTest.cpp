/*
 * Plays bingo cards on a headless engine and checks daubs, bingos, collected items, the chest fall
 * and the swapping of cards. The fixture builds a screen with the managers the cards need, and
 * Panel then sets the round's parameters and creates the cards. A test decides which numbers are
 * called by setting the static ball count, acts through taps, touches or power-up calls, and steps
 * the engine. Results are read from the cards, the static totals of SummaryManager, the recorded
 * sounds and the counting fakes. Service hooks and jackpot rewards are set before the panel is
 * built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RoundFixture.h"
#include "platform/audio.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/input.h"
#include "platform/services.h"
#include "round/BallMovementManager.h"
#include "round/BingoCardCellScript.h"
#include "round/BingoCardScript.h"
#include "round/BingoCardsPanelManager.h"
#include "round/BingoScreenParticlesManager.h"
#include "round/BingoSmallCardCellScript.h"
#include "round/BingoSmallCardScript.h"
#include "round/CallListGenerator.h"
#include "round/CardChestsAnimationScreenScript.h"
#include "round/CardItemsManager.h"
#include "round/CardSwapSwipeDetector.h"
#include "round/GameplayPowerUpsManager.h"
#include "round/GameplaySoundManager.h"
#include "round/InitialCardItemsManager.h"
#include "round/JackpotDataManager.h"
#include "round/SummaryManager.h"

namespace {

using State = BingoCellsStateController;

// Stands in for the power-up manager and only records the calls, so a test can tell a daub that
// charges the bar from one that does not, and see which power-ups a cell fired.
class FakePowerUps : public GameplayPowerUpsManager {
  public:
    void IncreasePowerupBarCompletion() override { ++charges; }
    void PowerUpCellDaubed(PowerUpType type, BingoCardScript*, BingoCardCellScript*) override { fired.push_back(type); }
    int charges = 0;
    std::vector<PowerUpType> fired;
};

class BingoCardTest : public RoundFixture {
  protected:
    void SetUp() override {
        RoundFixture::SetUp();
        engine::Services::Set<engine::Audio>(&audio);
        // One amount per bet, the first for bet 1: a round at bet 4 puts 40 coins in the coin
        // cell.
        records.betCoinsData = BetCoinsData{{10, 20, 30, 40, 50, 60}};
        ChestsBetData chests;
        // The only entry serves bet 4 and puts the whole chance on the first kind of chest, so
        // every card gets a wooden one there without depending on luck. Bet 2 has no entry, which
        // the test of a bet without odds relies on.
        chests.chance_bet = {{1, 4, {1.0, 0, 0, 0, 0, 0}}};
        records.chanceBetDataObject = chests;
        roundServices.wrongDaubFeedback = [this] { ++wrongFeedback; };
        screen = engine.CreateObject("bingo_screen");
        screen->rect.Stretch();
        screen->AddChild("controller")->AddComponent<BallMovementManager>();
        screen->AddChild("sounds")->AddComponent<GameplaySoundManager>();
        screen->AddChild("particles")->AddComponent<BingoScreenParticlesManager>();
        items = screen->AddChild("items")->AddComponent<InitialCardItemsManager>();
        powerUps = screen->AddChild("powerups")->AddComponent<FakePowerUps>();
    }

    // Builds the cards of a round. The parameters are set first and both managers are assigned
    // before Init, so that they are in place when the cards are made.
    BingoCardsPanelManager* Panel(int cards, int bet, bool tablet = false) {
        Params(cards, bet);
        BingoCardsPanelManager* panel = BingoCardsPanelManager::Create(screen);
        panel->initialCardItemsManager = items;
        panel->gameplayPowerUpsManager = powerUps;
        panel->Init(cards, tablet);
        return panel;
    }

    // Zero-based place of a number in the call list, hence the + 1 wherever it becomes a count of
    // balls: a number at place 0 is called once the count is 1. A number that is not in the list
    // gives the list's size.
    static int CallIndex(int number) {
        const auto& list = CallListGenerator::GetCallList();
        return static_cast<int>(std::find(list.begin(), list.end(), number) - list.begin());
    }
    // Calls balls up to and including this number.
    static void CallUpTo(int number) { BallMovementManager::ballCalledIndex = CallIndex(number) + 1; }

    // Posting only queues the tap; the step delivers it. The step is kept short so that timed
    // effects, such as the shake after a wrong tap, are still running at the next tap. A failed
    // assertion here leaves this helper, not the calling test.
    void Tap(BingoCardCellScript* cell) {
        ASSERT_TRUE(engine.PostTap(&cell->cellButton->object()));
        engine.Step(0.016f);
    }
    // Runs the time in small steps, as a real frame loop would, rather than in one jump. The last
    // step may overshoot: 0.12 s takes three steps, 0.15 s in all.
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) engine.Step(0.05f);
    }
    // Counts over the whole test, not since the last call, so expected values are running totals.
    int Played(const std::string& clip) const {
        auto clips = audio.PlayedClips();
        return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
    }
    // Returns the first match, column by column, or null when the card has no such item. Some
    // tests use the null to prove that an item was not placed.
    static BingoCardCellScript* CellWith(BingoCardScript* card, InitialItem item) {
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                if (card->cardItemsManagerInst->GetInitialItem(x, y) == item) return card->GetCell(x, y);
        return nullptr;
    }

    engine::HeadlessAudio audio;
    engine::ScreenObject* screen = nullptr;
    InitialCardItemsManager* items = nullptr;
    FakePowerUps* powerUps = nullptr;
    int wrongFeedback = 0;
};

TEST_F(BingoCardTest, TapDaubsACalledNumberAndNotAnUncalledOne) {
    BingoCardScript* card = Panel(1, 1)->GetCards()[0];
    BingoCardCellScript* called = card->GetCell(0, 0);
    BingoCardCellScript* other = card->GetCell(4, 4);
    // Calls balls just far enough for the earlier of the two numbers. With places 12 and 30 the
    // count becomes 13, so one cell is called and the other is not.
    BallMovementManager::ballCalledIndex = std::min(CallIndex(called->cellNumber), CallIndex(other->cellNumber)) + 1;
    // The call order is random, so the names are exchanged if the second cell's number came first.
    if (CallIndex(other->cellNumber) < CallIndex(called->cellNumber)) std::swap(called, other);

    Tap(called);
    EXPECT_TRUE(called->daubedCell);
    EXPECT_TRUE(card->cellsStateController->IsDaubed(called->posX, called->posY));
    EXPECT_EQ(SummaryManager::nDaubsTotal, 1);
    EXPECT_EQ(powerUps->charges, 1);
    EXPECT_EQ(Played(card->daubCellSfx), 1);

    Tap(other);
    Tap(other);
    EXPECT_FALSE(other->daubedCell);
    EXPECT_TRUE(card->cellsStateController->IsNonDaubedCell(other->posX, other->posY));
    EXPECT_EQ(SummaryManager::nDaubsTotal, 1);
    EXPECT_EQ(Played(card->badDaubSfx), 2);
    EXPECT_EQ(wrongFeedback, 1);  // the shake of the first wrong tap still runs
    // Long enough for the shake to end by itself.
    Frames(0.5f);
    EXPECT_FALSE(other->IsWrongMoveActive());

    // The free centre has no tap.
    EXPECT_FALSE(card->GetCell(2, 2)->cellButton->IsInteractable());
}

TEST_F(BingoCardTest, ACompletedLineThroughTheCentreScoresOneBingo) {
    BingoCardScript* card = Panel(1, 1)->GetCards()[0];
    // With the count at 75, the call order no longer matters and no tap below can be a wrong one.
    BallMovementManager::ballCalledIndex = 75;
    // Row 2 is left out because the free centre counts as daubed from the start; four taps
    // complete the line.
    for (int y : {0, 1, 3, 4}) Tap(card->GetCell(2, y));
    EXPECT_EQ(card->bingosCount, 1);
    EXPECT_EQ(SummaryManager::nBingos, 1);
    EXPECT_EQ(Played(card->bingoSfx), 1);
    EXPECT_NE(std::find(events.begin(), events.end(), "bingo_obtained"), events.end());
    // The centre is checked too: it belongs to the bingo although it was not tapped.
    for (int y = 0; y < 5; ++y) {
        EXPECT_TRUE(card->cellsStateController->IsAlreadyBingoed(2, y)) << y;
        EXPECT_TRUE(card->GetCell(2, y)->bingoedCell) << y;
    }
    EXPECT_TRUE(card->bingoAnimationObject->activeSelf());
    Frames(2.4f);
    EXPECT_FALSE(card->bingoAnimationObject->activeSelf());
}

TEST_F(BingoCardTest, AnItemAndThePowerUpsOfACellAreCollectedOnce) {
    BingoCardScript* card = Panel(1, 4)->GetCards()[0];
    BingoCardCellScript* coins = CellWith(card, InitialItem::Coins);
    ASSERT_NE(coins, nullptr);
    // Put on the same cell as the coins, so that one tap has to collect both.
    card->SetPowerUpToCell(1, PowerUpType::bees_powerup, coins, "bees_icon");
    CallUpTo(coins->cellNumber);

    Tap(coins);
    EXPECT_EQ(SummaryManager::nCoins, 40);
    EXPECT_EQ(powerUps->fired, std::vector<PowerUpType>{PowerUpType::bees_powerup});

    // A power-up reaching the cell afterwards finds it daubed: nothing more is counted or fired.
    card->SetPowerUpDaubedCell(coins);
    // Calls the click handler directly, past the button, so the cell's own state has to stop a
    // second collection.
    card->commandToCallOnClick(coins);
    EXPECT_EQ(SummaryManager::nCoins, 40);
    EXPECT_EQ(SummaryManager::nDaubsTotal, 1);
    EXPECT_EQ(powerUps->fired.size(), 1u);
}

TEST_F(BingoCardTest, ALockedCellTakesNoTapButAPowerUpDaub) {
    BingoCardScript* card = Panel(1, 1)->GetCards()[0];
    BingoCardCellScript* cell = card->GetCell(1, 1);
    // The number is called, so only the lock can be the reason that the tap does nothing.
    BallMovementManager::ballCalledIndex = 75;
    card->SetPowerUpLockedCell(1, 1);
    Tap(cell);
    EXPECT_FALSE(cell->daubedCell);
    EXPECT_EQ(powerUps->charges, 0);
    // A power-up's daub passes the lock and counts in the total, but unlike a tap it does not
    // charge the power-up bar.
    card->SetPowerUpDaubedCell(cell);
    EXPECT_TRUE(cell->daubedCell);
    EXPECT_EQ(SummaryManager::nDaubsTotal, 1);
    EXPECT_EQ(powerUps->charges, 0);
}

TEST_F(BingoCardTest, JackpotRoundPutsCoinsAndTwoGemsOnEveryCardAndCountsEachGemOnce) {
    auto* jackpot = engine.CreateObject("JackpotDataManager")->AddComponent<JackpotDataManager>();
    JackpotRewardsData rewards;
    // Fills the table for bet 5, the bet the panel is created with below.
    rewards.bet_5.assign(8, {1, 100});
    jackpot->TakeRewards(rewards);
    jackpot->SetGemCollectedListener(nullptr);
    BingoCardsPanelManager* panel = Panel(4, 5, true);
    ASSERT_EQ(panel->GetCards().size(), 4u);
    for (BingoCardScript* card : panel->GetCards()) {
        int gems = 0, coins = 0;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                // The comparison adds 1 for a match and 0 otherwise.
                gems += card->cardItemsManagerInst->GetInitialItem(x, y) == InitialItem::JackpotGem;
                coins += card->cardItemsManagerInst->GetInitialItem(x, y) == InitialItem::Coins;
            }
        EXPECT_EQ(gems, 2);
        EXPECT_EQ(coins, 1);
    }
    BingoCardScript* card = panel->GetCards()[3];
    BingoCardCellScript* gem = CellWith(card, InitialItem::JackpotGem);
    // The second daub finds the cell already daubed and must not count its gem again.
    card->SetPowerUpDaubedCell(gem);
    card->SetPowerUpDaubedCell(gem);
    EXPECT_EQ(jackpot->GetCollectedGemsAmount(), 1);
}

TEST_F(BingoCardTest, ChestFallHoldsTheBallCallsUntilTheLastChestHasLanded) {
    roundServices.canCollectChests = [] { return true; };
    BingoCardsPanelManager* panel = Panel(2, 4);
    // The bet passed here is the panel's own, 4, the one that has chest odds. The step locks the
    // ball calls before it returns, so no ball can come before the first frame.
    CardChestsAnimationScreenScript* chests =
        CardChestsAnimationScreenScript::RunChestStep(*panel, *items, screen, false, 4);
    ASSERT_NE(chests, nullptr);
    EXPECT_TRUE(BallMovementManager::ballCallLocked);
    BingoCardCellScript* chestCell = CellWith(panel->GetCards()[1], InitialItem::WoodenChest);
    ASSERT_NE(chestCell, nullptr);
    // The card already holds the chest, but its picture stays hidden until the falling one has
    // landed.
    EXPECT_FALSE(chestCell->itemImage->object().activeSelf());

    Frames(1.0f);  // delay 0.2, then both wooden chests fall together
    EXPECT_TRUE(BallMovementManager::ballCallLocked);
    // Three seconds in all: both chests have landed, the lock is off and the picture on the card
    // has taken over.
    Frames(2.0f);
    EXPECT_FALSE(BallMovementManager::ballCallLocked);
    EXPECT_TRUE(chestCell->itemImage->object().activeSelf());
    Frames(0.5f);
    EXPECT_FALSE(chests->object().activeSelf());

    // Once landed, the chest is collected like any other item. The other card has one as well, but
    // only the tapped one is counted.
    CallUpTo(chestCell->cellNumber);
    Tap(chestCell);
    EXPECT_EQ(SummaryManager::woodenChestCount, 1);
}

TEST_F(BingoCardTest, NoChestStepWhenTheDailyLimitIsUsedUp) {
    roundServices.canCollectChests = [] { return false; };
    BingoCardsPanelManager* panel = Panel(2, 4);
    // Bet 4 would give each card a chest for certain, so the null result, the untouched lock and
    // the missing chest all come from the limit.
    EXPECT_EQ(CardChestsAnimationScreenScript::RunChestStep(*panel, *items, screen, false, 4), nullptr);
    EXPECT_FALSE(BallMovementManager::ballCallLocked);
    EXPECT_EQ(CellWith(panel->GetCards()[0], InitialItem::WoodenChest), nullptr);
}

TEST_F(BingoCardTest, ABetWithoutChestOddsStillRunsTheChestStepAndReleasesTheBalls) {
    roundServices.canCollectChests = [] { return true; };
    BingoCardsPanelManager* panel = Panel(2, 2);
    // The step runs and takes the lock although no chest will fall. It must let go without a
    // landing to wait for, or the round would never call a ball.
    ASSERT_NE(CardChestsAnimationScreenScript::RunChestStep(*panel, *items, screen, false, 2), nullptr);
    EXPECT_TRUE(BallMovementManager::ballCallLocked);
    Frames(0.5f);
    EXPECT_FALSE(BallMovementManager::ballCallLocked);
    EXPECT_EQ(CellWith(panel->GetCards()[0], InitialItem::WoodenChest), nullptr);
}

TEST_F(BingoCardTest, TheBallCallLockIsClearedWhenABingoScreenStartsAndWhenItGoes) {
    // The lock is static and outlives any screen. One left set by an earlier round would keep the
    // next round from calling balls.
    BallMovementManager::ballCallLocked = true;
    engine::ScreenObject* caller = engine.CreateObject("caller");
    caller->AddComponent<BallMovementManager>();
    // Cleared by adding the component alone, before any step.
    EXPECT_FALSE(BallMovementManager::ballCallLocked);
    BallMovementManager::SetLocked(true);
    caller->Destroy();
    // Destruction takes effect during a step, so the lock can only be checked after one.
    engine.Step(0.016f);
    EXPECT_FALSE(BallMovementManager::ballCallLocked);
}

TEST_F(BingoCardTest, PhoneWithThreeCardsSwapsPairsAndMirrorsHiddenDaubs) {
    BingoCardsPanelManager* panel = Panel(3, 1);
    const auto& cards = panel->GetCards();
    ASSERT_EQ(panel->smallCardsList.size(), 3u);
    EXPECT_TRUE(cards[0]->object().activeSelf());
    EXPECT_FALSE(cards[2]->object().activeSelf());
    EXPECT_TRUE(panel->smallCardsList[2]->object().activeSelf());
    EXPECT_TRUE(panel->oneCardPanel->activeSelf());

    // The third card is hidden at this point; its small card has to show the daub in its place.
    cards[2]->SetPowerUpDaubedCell(cards[2]->GetCell(0, 0));
    EXPECT_TRUE(panel->smallCardsList[2]->GetCell(0, 0)->daubedImage->activeSelf());

    panel->SwapCards();
    // The number is that of the first card of the shown pair, counted from 1: 3 after the swap, 1
    // after swapping back.
    EXPECT_EQ(panel->visibleCard, 3);
    EXPECT_TRUE(cards[2]->object().activeSelf());
    EXPECT_FALSE(cards[0]->object().activeSelf());
    EXPECT_TRUE(panel->twoCardsPanel->activeSelf());
    EXPECT_EQ(panel->swapCardsButtonImage->sprite, panel->swapUpButtonSprite);
    panel->SwapCards();
    EXPECT_EQ(panel->visibleCard, 1);
    EXPECT_EQ(panel->swapCardsButtonImage->sprite, panel->swapDownButtonSprite);
}

// One row of the swipe table: the finger's whole movement from touch to release, and whether it
// should swap the cards.
struct SwipeCase {
    float dx, dy;
    bool swaps;
};

class CardSwipe : public BingoCardTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(CardSwipe, VerticalSwipesLongerThanTheMinimumSwapTheCards) {
    const SwipeCase c = GetParam();
    BingoCardsPanelManager* panel = Panel(4, 1);
    auto* swipe = screen->AddChild("swipe")->AddComponent<CardSwapSwipeDetector>();
    swipe->cardsPanelManager = panel;
    // Lets the detector start before the first touch arrives.
    engine.Step(0.016f);
    const engine::Vec2 from{540, 960};
    // The three phases go into separate frames, with the middle one at half the distance, as a
    // real finger would deliver them.
    engine.PostTouch({1, from, engine::TouchPhase::Began});
    engine.Step(0.016f);
    engine.PostTouch({1, {from.x + c.dx / 2, from.y + c.dy / 2}, engine::TouchPhase::Moved});
    engine.Step(0.016f);
    engine.PostTouch({1, {from.x + c.dx, from.y + c.dy}, engine::TouchPhase::Ended});
    engine.Step(0.016f);
    // Four cards make two pairs, so a swap shows the pair beginning with card 3. Up and down both
    // lead there from the first pair.
    EXPECT_EQ(panel->visibleCard, c.swaps ? 3 : 1);
}

// A movement of 20 stays and 21 swaps, so the minimum itself is not enough. With 50 sideways and
// 30 vertically the cards stay although 30 is beyond the minimum, because the swipe is mainly
// horizontal; a slight drift of 5 does no harm.
INSTANTIATE_TEST_SUITE_P(Table, CardSwipe,
                         ::testing::Values(SwipeCase{0, 20, false}, SwipeCase{0, 21, true}, SwipeCase{0, -21, true},
                                           SwipeCase{50, 30, false}, SwipeCase{5, -80, true}),
                         [](const ::testing::TestParamInfo<SwipeCase>& testCase) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sign is spelled out: 5, -80 becomes "Dx5DyMinus80Swaps". Fractions
                             // are cut off, so rows that differ only in them would get the same
                             // name, which the framework rejects.
                             auto distance = [](float d) {
                                 const int whole = static_cast<int>(d);
                                 return (whole < 0 ? "Minus" : "") + std::to_string(whole < 0 ? -whole : whole);
                             };
                             const SwipeCase& c = testCase.param;
                             return "Dx" + distance(c.dx) + "Dy" + distance(c.dy) + (c.swaps ? "Swaps" : "Stays");
                         });

TEST_F(BingoCardTest, SwipeIsOffWithTheSwitchOffOrInTheTabletLayout) {
    roundServices.isCardSwipeEnabled = [] { return false; };
    BingoCardsPanelManager* panel = Panel(4, 1);
    auto* swipe = screen->AddChild("swipe")->AddComponent<CardSwapSwipeDetector>();
    swipe->cardsPanelManager = panel;
    engine.Step(0.016f);
    // The detector switches itself off when it starts, so the step above is needed before this
    // check.
    EXPECT_FALSE(swipe->enabled());

    // Cleared so that the switch cannot be what blocks the swipe below; only the tablet layout is
    // left to do it.
    roundServices.isCardSwipeEnabled = nullptr;
    BingoCardsPanelManager* tablet = BingoCardsPanelManager::Create(screen);
    tablet->initialCardItemsManager = items;
    tablet->Init(4, true);
    // Called directly, without a detector, to show that the panel itself ignores the swipe.
    tablet->OnSwipeUp();
    EXPECT_EQ(tablet->visibleCard, 1);
    EXPECT_FALSE(tablet->swapCardsButton->activeSelf());
}

}  // namespace
