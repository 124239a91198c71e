/*
 * Plays the lobby's pre-round screen through widget taps and checks what a round start leaves
 * behind in shared state: the ball interval, the wallet, the summary's static totals, the sent
 * events, the tutorials and the two assist managers. Wallets, levels and tutorial keys are set
 * before OpenLobby, so the screens open with them in place. From there a test opens the pre-round
 * screen, picks a bet or cards and taps a play button, whose effects on the state are read at
 * once. Only the change to the next screen needs frames to run.
 */
#include "lobby/PreRoundFixture.h"
#include "platform/sequencer.h"
#include "round/BallMovementManager.h"
#include "round/SummaryManager.h"
#include "round/VariableDaubSpeedManager.h"
#include "round/VariableGuaranteedDaubsManager.h"

namespace {

// Walks 3 speeds, 2 power-up choices and 4 card counts, so 24 round starts in one fixture, each
// beginning again at the lobby.
TEST_F(PreRoundFixture, RoundStartSetsTheIntervalBySpeedPowerUpsAndCards) {
    const auto& speeds = records.gameplayData->custom_ball_call_speed;
    struct Speed {
        const char* toggle;
        DaubSpeed speed;
        const GameplayData::CustomBallCallSpeed::BallSpeeds* table;
    };
    const Speed kinds[] = {{"SlowSpeedToggle", DaubSpeed::Slow, &speeds.slow},
                           {"RegularSpeedToggle", DaubSpeed::Regular, &speeds.regular},
                           {"FastSpeedToggle", DaubSpeed::Fast, &speeds.fast}};
    for (const Speed& k : kinds)
        for (bool withPowerUps : {false, true})
            for (int cards = 1; cards <= 4; ++cards) {
                OpenLobby();
                OpenPreRound();
                Tap(Widget("DaubSpeedTab"));
                Tap(Widget(k.toggle));
                EXPECT_EQ(params->currentDaubSpeed, k.speed);
                Tap(Widget("BetAndCardsTab"));
                TapCards(cards);
                Tap(Widget(withPowerUps ? "PlayWithPowerupsButton" : "PlayWithoutPowerupsButton"));
                const auto& t = withPowerUps ? k.table->with_powerups : k.table->without_powerups;
                // The table names its columns by card count; the array turns them into an index,
                // so 3 cards read expected[2], which is card_3.
                const double expected[] = {t.card_1, t.card_2, t.card_3, t.card_4};
                // The interval is static and the next start overwrites it, so it is checked within
                // the same pass, before any more frames run.
                EXPECT_FLOAT_EQ(BallMovementManager::durationPerBallCall, static_cast<float>(expected[cards - 1]))
                    << k.toggle << " " << withPowerUps << " " << cards;
                // The exit animation has to finish here, or the next pass would open the lobby
                // while this round's transition is still running.
                Run(1.3f);
                EXPECT_EQ(engine.screens().ActiveScreenName(), "loadingGui");
            }
    // Five cards lie beyond the table's four columns, and the interval is then 5.
    EXPECT_FLOAT_EQ(CollectionsRoomManager::BallCallInterval(DaubSpeed::Fast, true, 5), 5.0f);
}

TEST_F(PreRoundFixture, RoundStartSpendsTheWalletAndPreparesTheSummary) {
    store->nBingoTickets = 100;
    store->nCoins = 1000;
    OpenLobby();
    OpenPreRound();
    Tap(Widget("Bet2"));
    TapCards(3);
    // The cost is read after the bet and cards are chosen, so it is the amount shown for this very
    // choice when the button is tapped.
    const int coins = pre->PLAY_WITH_POWER_UPS_COST;
    Tap(Widget("PlayWithPowerupsButton"));
    // Tickets are bet times cards: bet 2 on 3 cards costs 6, which leaves 94.
    EXPECT_EQ(store->nBingoTickets, 100 - 6);
    EXPECT_EQ(store->nCoins, 1000 - coins);
    EXPECT_EQ(SummaryManager::nCardPlaying, 3);
    EXPECT_EQ(SummaryManager::nRoundTicketsCost, 6);
    // This total holds the 2 of the bet, while nRoundTicketsCost holds the full 6.
    EXPECT_EQ(SummaryManager::nRoundSpentTickets, 2);
    EXPECT_EQ(store->roundsPlayed, 11);
    const std::vector<std::string> order{"spend_tickets", "spend_coins", "powerups_equiped", "start_round"};
    std::vector<std::string> seen;
    // Other events may fall between these four, but a wrong order, a missing one or a repeat makes
    // the lists differ.
    for (const auto& e : events)
        if (std::find(order.begin(), order.end(), e) != order.end()) seen.push_back(e);
    EXPECT_EQ(seen, order);
    const auto* start = Params("start_round");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(IntParam(*start, "bet_tier"), 2);
    EXPECT_EQ(IntParam(*start, "Card_Number"), 3);
    EXPECT_EQ(IntParam(*start, "ticket_cost"), 6);
    EXPECT_EQ(IntParam(*start, "powerup_cost"), coins);
    // The screen takes no more input; the transition screen follows the exit animation.
    Tap(Widget("PlayWithoutPowerupsButton"));
    // Still one, though both play buttons have now been tapped.
    EXPECT_EQ(std::count(events.begin(), events.end(), "start_round"), 1);
    // Together with the 0.3 s below this brackets the handover: the lobby is still active at 1.0 s
    // and gone by 1.3 s.
    Run(1.0f);
    EXPECT_EQ(engine.screens().ActiveScreenName(), kLobby);
    Run(0.3f);
    EXPECT_EQ(engine.screens().ActiveScreenName(), "loadingGui");
}

TEST_F(PreRoundFixture, FreeRoundOfTheUsePowerUpsTutorialNeverChargesCoinsEvenWhenTappedAtOnce) {
    // One round played and the completion key deleted make the tutorial due when the lobby opens.
    store->roundsPlayed = 1;
    // The wallet could pay for power-ups, so an unchanged 5000 at the end shows that the round was
    // free, not that coins were short.
    store->nCoins = 5000;
    stored.DeleteKey(GameTutorialsManager::KEY_USE_POWERUPS_TUTORIAL_COMPLETED);
    OpenLobby();
    OpenPreRound(0.1f);  // the card is chosen before the opening has settled
    TapCards(1);
    EXPECT_EQ(pre->PLAY_WITH_POWER_UPS_COST, 0);
    EXPECT_FALSE(Widget("coin icon")->activeSelf());
    EXPECT_TRUE(tutorials->powerUpUseTutorialActive);
    Tap(Widget("PlayWithPowerupsButton"));
    // The tap on the play button itself ends the tutorial, and the round still starts with
    // power-ups.
    EXPECT_FALSE(tutorials->powerUpUseTutorialActive);
    EXPECT_EQ(store->nCoins, 5000);
    EXPECT_TRUE(params->playWithPowerUps);
    EXPECT_FALSE(Sent("spend_coins"));
}

TEST_F(PreRoundFixture, BetTutorialRunsItsActionOnceWhicheverButtonIsTapped) {
    store->level = 3;  // the unlock level of tier 2
    stored.DeleteKey(GameTutorialsManager::KEY_BET_INCREASE_TUTORIAL_COMPLETED);
    OpenLobby();
    OpenPreRound();
    EXPECT_EQ(tutorials->ActiveTooltipText(), "INCREASE your BET to earn HIGHER REWARDS");
    EXPECT_TRUE(pre->tutorialClickCallbackActive);
    Tap(Widget("IncreaseBetButton"));
    EXPECT_EQ(pre->selectedBet, 2);
    EXPECT_TRUE(tutorials->ActiveTooltipText().empty());
    EXPECT_FALSE(pre->tutorialClickCallbackActive);
    // Going back to tier 1 lets the increase button act a second time; the finished event must not
    // be sent again.
    Tap(Widget("Bet1"));
    Tap(Widget("IncreaseBetButton"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "tutorial_1_finished"), 1);
}

TEST_F(PreRoundFixture, AssistsAreToldOfTheRoundStart) {
    store->roundsPlayed = 0;
    // Both managers exist and hold their data before the lobby opens, so the round start finds
    // them.
    auto* vds = Make<VariableDaubSpeedManager>("VariableDaubSpeedManager");
    vds->Initialise(records.gameplayData->variable_daub_speed);
    auto* vgd = Make<VariableGuaranteedDaubsManager>("VariableGuaranteedDaubsManager");
    vgd->Initialise(records.gameplayData->variable_guaranteed_daubs, engine::DateTime{});
    // The later checks read the new-install entry, so the test stops here if another instance is
    // active.
    ASSERT_EQ(vgd->GetActiveInstanceId(), "new_install");
    OpenLobby();
    OpenPreRound();
    TapCards(4);
    Tap(Widget("PlayWithoutPowerupsButton"));
    EXPECT_EQ(store->vgdData.roundsPlayedWith4Cards, 1);
    EXPECT_TRUE(vds->daubSpeedActive);
    EXPECT_FLOAT_EQ(vds->activeDaubSpeedValue, 5.0f);
    EXPECT_EQ(store->vgdData.guaranteedDaubsRoundsCount, 1);
    // Index 3 stands for 4 cards, and the list without power-ups matches the button tapped.
    EXPECT_EQ(vgd->GetRoundGuaranteedDaubs(), vgd->data.newInstalls.at(0).withoutPowerups[3]);
    const auto* start = Params("start_round");
    ASSERT_NE(start, nullptr);
    // Stays false when the parameter is missing, so absence fails the test just as a wrong value
    // does.
    bool condition = false;
    for (const auto& p : *start)
        if (p.name == "vgd_condition") condition = std::get<std::string>(p.value) == "new_install";
    EXPECT_TRUE(condition);
}

TEST_F(PreRoundFixture, ArrivalWithoutRewardsResetsTheSummary) {
    // Leftovers of an earlier round, planted so that the resets on arrival can be seen: 40 coins
    // must become 0 and the time scale 3 must become 1.
    SummaryManager::nCoins = 40;
    engine.sequencer().timeScale = 3;
    OpenLobby();
    EXPECT_EQ(SummaryManager::nCoins, 0);
    EXPECT_FLOAT_EQ(engine.sequencer().timeScale, 1);
    EXPECT_TRUE(Sent("screen_loaded"));
    EXPECT_TRUE(Sent("sf10_lobby_loaded"));
    EXPECT_FALSE(pre->object().activeSelf());
}

}  // namespace
