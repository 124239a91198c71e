/*
 * Tests the card selection screen and the auto-daub panel of a bingo room. The room fixes the
 * price per card, the chosen count fixes the ticket cost and the ball interval, and the round then
 * starts by loading the transition screen. Price, card count and auto-daub count are static state
 * shared between the classes, so a test sets the room before it opens the screen.
 */
#include "core/CurrenciesManager.h"
#include "core/GameConfig.h"
#include "legacy/AutoDaubManager.h"
#include "legacy/CardSelection.h"
#include "legacy/RoomScreensBuilder.h"
#include "platform/ui.h"
#include "round/BallMovementManager.h"
#include "round/GameplayParamsManager.h"
#include "round/SummaryManager.h"
#include "tests/legacy/LegacyFixture.h"

namespace {

class CardSelectionTest : public LegacyFixture {
  protected:
    GameConfig* config = nullptr;
    GameplayParamsManager* params = nullptr;

    void SetUp() override {
        LegacyFixture::SetUp();
        engine.CreateObject("CurrenciesManager")->AddComponent<CurrenciesManager>();
        params = engine.CreateObject("params")->AddComponent<GameplayParamsManager>();
        config = engine.CreateObject("GameConfig")->AddComponent<GameConfig>();
        // More cards mean a shorter interval between balls, from 3 for one card down to 1.5 for
        // four.
        GameplayData g;
        g.ball_call_time.card_1 = 3;
        g.ball_call_time.card_2 = 2.5;
        g.ball_call_time.card_3 = 2;
        g.ball_call_time.card_4 = 1.5;
        config->SetGameConfig(g);
        RoomScreensBuilder::Register(engine.screens());
        loadingLoads = 0;
        // A bare screen that counts its loads, so a test can tell whether and how often a round
        // was started.
        engine.screens().Register("loadingGui", [this](engine::Screen& s) {
            ++loadingLoads;
            s.CreateRoot("loading");
        });
        Step();
    }
    int loadingLoads = 0;

    // Level and tickets are written before the load so that the screen starts with them. Each call
    // loads the screen anew, so a test that opens it twice has to take the new pointer.
    CardSelection* Open(int level, int tickets) {
        store->level = level;
        store->nBingoTickets = tickets;
        engine.screens().LoadScreen("cardSelection");
        Step();
        Step();
        return engine.FindObjectOfType<CardSelection>();
    }
    engine::ScreenObject* Card(int n) { return engine.FindAny("card" + std::to_string(n)); }
};

TEST_F(CardSelectionTest, PricesComeFromTheTableOfTheRoomKind) {
    struct Case {
        bool special;
        int index, price;
    };
    EXPECT_EQ(CardSelection::perCardCost, 1);
    for (const Case& c : {Case{false, 1, 2}, Case{false, 27, 10}, Case{true, 1, 4}, Case{true, 29, 13}}) {
        // The flag picks the price table, so it must be set before the room: index 1 costs 2 in an
        // ordinary room and 4 in a special one.
        GameState::isSpecialRoomPlaying = c.special;
        CardSelection::SetRoomAndCost(c.index);
        EXPECT_EQ(CardSelection::perCardCost, c.price) << c.index;
        EXPECT_EQ(SummaryManager::cardCost, c.price);
    }
    // Outside the table the price stays.
    CardSelection::SetRoomAndCost(41);
    // The 13 below is the price of the last valid room, special index 29.
    CardSelection::SetRoomAndCost(-1);
    EXPECT_EQ(CardSelection::perCardCost, 13);
}

TEST_F(CardSelectionTest, TheScreenShowsCostsAndLocksBelowLevelTwo) {
    CardSelection::SetRoomAndCost(1);
    CardSelection* screen = Open(1, 100);
    ASSERT_NE(screen, nullptr);
    // Index 3 stands for four cards, at 2 tickets each.
    EXPECT_EQ(screen->cardCostTexts[3]->text, "8");
    // At level 1 the choices of three and four cards (indexes 2 and 3) are locked, while two cards
    // are open.
    EXPECT_FALSE(screen->cardButtonLocks[1]->activeSelf());
    EXPECT_TRUE(screen->cardButtonLocks[2]->activeSelf());
    EXPECT_TRUE(screen->cardButtonLocks[3]->activeSelf());
    screen = Open(2, 100);
    EXPECT_FALSE(screen->cardButtonLocks[3]->activeSelf());
}

TEST_F(CardSelectionTest, TooFewTicketsShowThePanelAndStartNothing) {
    GameState::isSpecialRoomPlaying = true;
    CardSelection::SetRoomAndCost(1);
    // Four cards at 4 tickets need 16, so 15 is one short. Further down, exactly 16 is enough.
    CardSelection* screen = Open(5, 15);
    EXPECT_FALSE(screen->CheckForEnoughBTicket(4));
    EXPECT_TRUE(screen->notEnoughBT->activeSelf());
    screen->OnClickCardBtn(4);
    // Waits longer than the delay before a normal start, so a round started by mistake would show.
    StepSeconds(1.5);
    EXPECT_EQ(loadingLoads, 0);
    EXPECT_EQ(store->nBingoTickets, 15);
    store->nBingoTickets = 16;
    EXPECT_TRUE(screen->CheckForEnoughBTicket(4));
}

TEST_F(CardSelectionTest, AChosenCountPaysTheRoundOnceAndLoadsTheTransition) {
    CardSelection::SetRoomAndCost(5);  // 5 per card
    Open(5, 50);
    engine.PostTap(Card(3));
    Step();
    // The second tap falls into the delay before the load. A second charge would leave 20 tickets
    // instead of 35.
    engine.PostTap(Card(3));
    Step();
    EXPECT_EQ(store->nBingoTickets, 35);
    EXPECT_EQ(SummaryManager::nCardPlaying, 3);
    EXPECT_EQ(SummaryManager::nRoundTicketsCost, 15);
    EXPECT_EQ(params->selectedCardsAmount(), 3);
    EXPECT_FLOAT_EQ(BallMovementManager::durationPerBallCall, 2);
    EXPECT_EQ(loadingLoads, 0);
    StepSeconds(1.2);
    EXPECT_EQ(loadingLoads, 1);
    EXPECT_EQ(store->nBingoTickets, 35);
}

TEST_F(CardSelectionTest, TheIntervalFollowsTheCardCount) {
    EXPECT_FLOAT_EQ(CardSelection::BallCallInterval(1), 3);
    EXPECT_FLOAT_EQ(CardSelection::BallCallInterval(3), 2);
    // Counts outside 1 to 4 have no configured entry and get an interval of 2.
    EXPECT_FLOAT_EQ(CardSelection::BallCallInterval(5), 2);
    EXPECT_FLOAT_EQ(CardSelection::BallCallInterval(0), 2);
}

TEST_F(CardSelectionTest, AutoDaubCountsStayWithinTheCardsAndChargeNothing) {
    Open(5, 50);
    // The argument makes the search include the panel while it is still inactive.
    auto* autoDaub = engine.FindObjectOfType<AutoDaubManager>(true);
    ASSERT_NE(autoDaub, nullptr);
    struct Case {
        int cards, start, afterThreeDecreases;
    };
    // The count starts at its maximum, one less than the cards, so an increase changes nothing.
    // Decreasing stops at 1: four cards go 3, 2, 1, 1. With a single card it stays at 0.
    for (const Case& c : {Case{1, 0, 0}, Case{4, 3, 1}, Case{3, 2, 1}}) {
        params->selectedCardsAmount(c.cards);
        // Hides the panel so that each case activates it afresh with its own card count.
        autoDaub->object().SetActive(false);
        AutoDaubManager::ActivateAutoDaubPanel();
        EXPECT_EQ(AutoDaubManager::toAutoDaub, c.start);
        autoDaub->IncreaseAutoDaubCards();
        EXPECT_EQ(AutoDaubManager::toAutoDaub, c.start);
        for (int i = 0; i < 3; ++i) autoDaub->DecreaseAutoDaubCards();
        EXPECT_EQ(AutoDaubManager::toAutoDaub, c.afterThreeDecreases);
    }
    autoDaub->IncreaseAutoDaubCards();  // 3 cards, count 2
    autoDaub->ToggelBingoFinder();
    EXPECT_TRUE(AutoDaubManager::isBingoFinderActive);
    EXPECT_EQ(autoDaub->Price(), 10);
    EXPECT_EQ(autoDaub->bingoFinderBtn->sprite, autoDaub->activeSprite);
    // The price shown is 10, yet starting the round must leave the gems as they are.
    const int gems = store->nGems;
    autoDaub->PlayWithAutoDaud();
    Step();
    Step();
    EXPECT_EQ(store->nGems, gems);
    EXPECT_EQ(loadingLoads, 1);
}

}  // namespace
