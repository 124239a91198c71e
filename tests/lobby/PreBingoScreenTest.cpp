/*
 * Drives the pre-round screen through taps on its widgets and checks what it offers, charges and
 * refuses. A test puts its stock, level or settings in place, opens the screen from the lobby, and
 * reads results back from the screen's fields, the shared parameters, the player's store and the
 * recorded events. The bet is chosen on part one; choosing a card count moves to part two, where
 * power-ups are paid for in coins. Simulated time has to run between steps, because the screen
 * moves and its popups close over several frames.
 */
#include "PreRoundFixture.h"
#include "round/ChestsCollectedPanelScript.h"
#include "round/NumberText.h"
#include "round/PreBingoBetPanelScript.h"
#include "round/PreBingoCardsPanelScript.h"
#include "round/PreBingoPowerupsPanelScript.h"

namespace {

TEST_F(PreRoundFixture, TicketCostsByBetAndCardCountComeFromTheSettings) {
    OpenLobby();
    OpenPreRound();
    // The sample settings cost bet x cards tickets.
    for (int bet = 1; bet <= 6; ++bet)
        for (int cards = 1; cards <= 4; ++cards)
            EXPECT_EQ(pre->GetTicketCostForBet(bet, cards), bet * cards) << bet << cards;
    Tap(Widget("Bet3"));
    const char* costs[] = {"3", "6", "9", "12"};
    for (int cards = 1; cards <= 4; ++cards) {
        auto* text =
            Widget("Card" + std::to_string(cards))->Find("button/container/cost text")->GetComponent<engine::Text>();
        EXPECT_EQ(text->text, costs[cards - 1]);
    }
    // The tapped bet goes to the shared parameters and to the stored settings, not just to the
    // screen.
    EXPECT_EQ(params->selectedBet(), 3);
    EXPECT_EQ(stored.GetInt(GameplayParamsManager::KEY_SELECTED_BET, 0), 3);
}

TEST_F(PreRoundFixture, ACardCountWithoutACostIsNotOfferedNorPlayed) {
    // Tier 1 costs nothing for one card (a configured 0), tier 2 has no cost for 3 or 4 cards, tier 4 none.
    records.betCardsCostDataObject->tickets_cards_bet = {{1, 1, {0, 2, 3, 4}}, {2, 2, {5, 6}}};
    // Plenty of tickets, so the refusal further down can come only from the missing cost and not
    // from an empty wallet.
    store->nBingoTickets = 100;
    OpenLobby();
    OpenPreRound();
    EXPECT_EQ(Widget("Card1")->Find("button/container/cost text")->GetComponent<engine::Text>()->text, "Free");
    EXPECT_TRUE(pre->IsRoundOffered(1, 1));
    // Tier 2 lists two costs, so three cards fall past its end; tier 4 has no entry at all. Both
    // count as not offered, unlike the configured 0 above, which is a price.
    EXPECT_FALSE(pre->IsRoundOffered(2, 3));
    EXPECT_FALSE(pre->IsRoundOffered(4, 1));
    Tap(Widget("Bet2"));
    EXPECT_TRUE(Widget("Card2")->activeSelf());
    EXPECT_FALSE(Widget("Card3")->activeSelf());
    EXPECT_FALSE(Widget("Card4")->activeSelf());
    Tap(Widget("Bet1"));
    EXPECT_TRUE(Widget("Card4")->activeSelf());

    // A round asked for with such a count (the next-round screen's, a script's) is refused.
    params->selectedBet(2);
    // Set on the parameters directly, since the card for this count is hidden on the screen:
    // LoadLevel has to check the cost itself, before tickets are taken or the event is sent.
    params->selectedCardsAmount(4);
    params->playWithPowerUps = false;
    lobby->LoadLevel(true);
    EXPECT_TRUE(engine::Log::Contains("no round of 4 cards at bet 2: the settings give it no ticket cost"));
    EXPECT_FALSE(lobby->roundStarting);
    EXPECT_EQ(store->nBingoTickets, 100);
    EXPECT_EQ(std::count(events.begin(), events.end(), "start_round"), 0);
}

TEST_F(PreRoundFixture, CoinCostOfPowerUpsByTierAndCards) {
    OpenLobby();
    const auto& costs = records.gameplayData->play_with_powerups_cost.costs;
    for (int bet : {1, 4, 6})
        for (int cards : {1, 2, 3, 4}) {
            OpenPreRound();
            Tap(Widget("Bet" + std::to_string(bet)));
            TapCards(cards);
            ASSERT_EQ(pre->activeScreen, 2);
            // Indexed by position, which relies on the sample settings listing tiers 1 to 6 in
            // order.
            const auto& c = costs[bet - 1].cards;
            const int expected[] = {c.card_1, c.card_2, c.card_3, c.card_4};
            EXPECT_EQ(pre->PLAY_WITH_POWER_UPS_COST, expected[cards - 1]) << bet << " " << cards;
            EXPECT_EQ(TextOf("coins cost text"), std::to_string(expected[cards - 1]));
            // The first Back returns from part two to part one and the second closes the screen;
            // each gets half a second before the next step.
            Tap(Widget("BackButton"));
            Run(0.5f);
            Tap(Widget("BackButton"));
            Run(0.5f);
            ASSERT_FALSE(pre->object().activeSelf());
        }
}

TEST_F(PreRoundFixture, PowerUpCostTakesTheLastMatchingEntryAndKeepsItsValueWithoutOne) {
    OpenLobby();
    auto& costs = config->MutableGameplayData()->play_with_powerups_cost.costs;
    costs = {{2, {10, 20, 30, 40}}, {3, {11, 21, 31, 41}}, {2, {12, 22, 32, 42}}};
    struct Row {
        int bet;
        int cards;
        int before;
        int expected;
    };
    const Row rows[] = {
        {2, 1, 0, 12},                                  // two entries for tier 2: the later one wins
        {2, 4, 0, 42},  {3, 2, 0, 21}, {5, 2, 77, 77},  // no entry for the tier: the cost stays
        {3, 5, 66, 66},                                 // a card count outside 1 to 4: the cost stays
    };
    for (const Row& r : rows) {
        // The fields are set by hand and the calculation called directly, so that 5 cards, which
        // no widget offers, can be tried. The earlier cost is a marker: 77 stays 77 when tier 5
        // has no entry.
        pre->selectedBet = r.bet;
        pre->selectedCards = r.cards;
        pre->PLAY_WITH_POWER_UPS_COST = r.before;
        pre->CalculatePowerUpCost();
        EXPECT_EQ(pre->PLAY_WITH_POWER_UPS_COST, r.expected) << r.bet << " " << r.cards;
    }
}

TEST_F(PreRoundFixture, BetTiersUnlockByLevel) {
    struct Case {
        int level;
        std::vector<bool> locked;  // tiers 1 to 6
    };
    // Unlock levels in the sample settings: 1, 3, 5, 8, 12, 16.
    const Case cases[] = {{1, {false, true, true, true, true, true}},
                          {5, {false, false, false, true, true, true}},
                          {16, {false, false, false, false, false, false}}};
    OpenLobby();
    for (const Case& c : cases) {
        store->level = c.level;
        // Puts back the bet left by the previous case before the screen opens.
        params->selectedBet(1);
        OpenPreRound();
        for (int tier = 1; tier <= 6; ++tier) {
            EXPECT_EQ(pre->betPanelScript->IsBetLocked(tier), c.locked[tier - 1]) << c.level << " " << tier;
            EXPECT_EQ(Widget("Bet" + std::to_string(tier))->Find("locked icon")->activeSelf(), c.locked[tier - 1]);
        }
        // A tap on a locked tier and the increase button past the last unlocked tier change nothing.
        int top = 1;
        while (top < 6 && !c.locked[top]) ++top;
        // top is the highest unlocked tier: at level 5 the loop stops at 3 because locked[3], tier
        // 4, is true. At level 16 it reaches 6 and there is no locked tier to tap.
        Tap(Widget("Bet" + std::to_string(top)));
        if (top < 6) Tap(Widget("Bet" + std::to_string(top + 1)));
        Tap(Widget("IncreaseBetButton"));
        EXPECT_EQ(pre->selectedBet, top) << c.level;
        Tap(Widget("Bet1"));
        Tap(Widget("DecreaseBetButton"));
        EXPECT_EQ(pre->selectedBet, 1);
        // One Back is enough here, as no card count was tapped and the screen is still on part
        // one.
        Tap(Widget("BackButton"));
        Run(0.5f);
    }
}

TEST_F(PreRoundFixture, JackpotBadgeFromBetThree) {
    OpenLobby();
    OpenPreRound();
    Tap(Widget("Bet2"));
    Run(0.4f);
    EXPECT_FALSE(Widget("JackpotPanel")->activeSelf());
    Tap(Widget("Bet3"));
    Run(0.4f);
    EXPECT_TRUE(Widget("JackpotPanel")->activeSelf());
    EXPECT_EQ(pre->cardsPanelScript->jackpotSizeImage->sprite, pre->cardsPanelScript->minorJackpotSprite);
    EXPECT_EQ(TextOf("JackpotReward"), NumberText::N0(jackpot->GetMaxBetReward(3)));
}

TEST_F(PreRoundFixture, NotEnoughTicketsOpensTheBuyTicketsOfferAndStaysOnPartOne) {
    // Four cards at bet 1 cost 4 tickets, one too many; three cards cost exactly 3 and go through
    // below.
    store->nBingoTickets = 3;
    OpenLobby();
    OpenPreRound();
    TapCards(4);
    EXPECT_EQ(pre->activeScreen, 1);
    EXPECT_EQ(params->selectedCardsAmount(), 4);
    EXPECT_TRUE(lobby->activePopupsManager.IsPopupOpen(PopupType::BuyTicketsPopup));
    EXPECT_TRUE(Sent("out_of_tickets_popup"));
    Tap(engine.FindAny("BuyTicketsPopup")->FindDeep("CloseButton"));
    Run(1.0f);
    EXPECT_FALSE(lobby->activePopupsManager.IsPopupOpen(PopupType::BuyTicketsPopup));
    TapCards(3);
    EXPECT_EQ(pre->activeScreen, 2);
}

TEST_F(PreRoundFixture, NotEnoughCoinsOpensTheBuyCoinsOfferAndEqualCoinsPlay) {
    OpenLobby();
    OpenPreRound();
    TapCards(2);
    const int cost = pre->PLAY_WITH_POWER_UPS_COST;
    ASSERT_GT(cost, 0);
    // One coin short opens the offer; exactly the cost, set further down, starts the round and
    // leaves 0.
    store->nCoins = cost - 1;
    Tap(Widget("PlayWithPowerupsButton"));
    EXPECT_TRUE(lobby->activePopupsManager.IsPopupOpen(PopupType::BuyCoinsPopup));
    EXPECT_TRUE(Sent("out_of_coins_popup"));
    EXPECT_FALSE(Sent("start_round"));
    Tap(engine.FindAny("BuyCoinsPopup")->FindDeep("CloseButton"));
    Run(1.0f);
    store->nCoins = cost;
    Tap(Widget("PlayWithPowerupsButton"));
    EXPECT_TRUE(Sent("start_round"));
    EXPECT_EQ(store->nCoins, 0);
}

}  // namespace

namespace {

TEST_F(PreRoundFixture, ChestPreviewFollowsTheDailyChestLimit) {
    store->chestsCollectedCount = 10;  // the limit of 10 is reached
    OpenLobby();
    OpenPreRound();
    engine::ScreenObject* particles = Widget("ChestParticles");
    EXPECT_FALSE(particles->activeSelf());
    Tap(Widget("Bet2"));
    Run(0.6f);
    EXPECT_FALSE(particles->activeSelf());
    EXPECT_EQ(pre->chestsCollectedPanelScript->chestCountText->text, "10/10");
    // The limit resets while the screen is open.
    store->chestsCollectedCount = 0;
    // The count is set back first, so that the panel reads 0 when the callback makes it refresh.
    ASSERT_TRUE(chests->onLimitResetCallback);
    chests->onLimitResetCallback();
    Run(0.6f);
    EXPECT_TRUE(particles->activeSelf());
    EXPECT_EQ(pre->chestsCollectedPanelScript->chestCountText->text, "0/10");
}

}  // namespace
