// The road around a round from the lobby's side: the first round of a new player, the after-round
// popup sequence with its flow gate and queued popups, the next-round countdown, the first-time prompts
// and the introductory slides.
#include "lobby/PreRoundFixture.h"

#include <cmath>

#include "collections/RewardsScreenManager.h"
#include "core/GlobalVars.h"
#include "core/PlayerLevelManager.h"
#include "core/ServerTimeManager.h"
#include "core/widgets/BingoLinesPanelScript.h"
#include "engagement/DailyMissionsManager.h"
#include "engagement/EngagementPopups.h"
#include "engagement/MysteryBoxesManager.h"
#include "lobby/CurrenciesHudManager.h"
#include "lobby/FTUEManager.h"
#include "lobby/IntroductorySlidesScreenLayout.h"
#include "lobby/IntroductorySlidesScreenManager.h"
#include "lobby/NextRoundScreenScript.h"
#include "lobby/SmallLobbyPopups.h"
#include "platform/headless/HeadlessAnalytics.h"
#include "platform/input.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "store/StorePopups.h"
#include "tournaments/DailyTournamentsManager.h"

namespace {

// Shared ground for these tests: the base fixture supplies the engine, store, config and saved
// values, and SetUp adds the managers that decide which popups are due. A test sets the player's
// state first, enters the lobby through OpenLobby or ArriveAfterRound, then steps engine time and
// reads the result from the lobby, its popup tracker, the log or the analytics events.
class RoundFlow : public PreRoundFixture {
  protected:
    void SetUp() override {
        // The base set-up has to come first: the lines below already use engine, records and
        // store, which this class does not declare itself.
        PreRoundFixture::SetUp();
        // The service is handed the address of a fixture member, so the slides test can read back
        // the names of the sent events straight from that member.
        engine::Services::Set<engine::Analytics>(&analytics);
        globals = Make<GlobalVars>("GlobalVars");
        globals->DEBUG = true;
        globals->bingoGameEnv = BingoGameEnv::live;  // events reach the analytics service
        levels = Make<PlayerLevelManager>("PlayerLevelManager");
        // The sample must be loaded before the next line dereferences and copies it. The level-up
        // test takes its required XP from this table.
        EXPECT_TRUE(records.LoadDownloaded("xp_variables", SampleSettings("xp_variables")));
        levels->xpLevelVariables = *records.xpLevelVariablesData;
        ftue = Make<FTUEManager>("FTUEManager");
        clock = Make<ServerTimeManager>("ServerTimeManager");
        boxes = Make<MysteryBoxesManager>("MysteryBoxesManager");
        missions = Make<DailyMissionsManager>("DailyMissionsManager");
        tournaments = Make<DailyTournamentsManager>("DailyTournamentsManager");
        // Tournaments stay off for the whole fixture, so a test that needs results puts them into
        // tournamentResultsData by hand, as the flow gate test does.
        tournaments->SetEnabled(false);
        // A first play leads to this screen by its name, so its layout has to be registered before
        // a test taps PLAY.
        engine.screens().Register(IntroductorySlidesScreenManager::SCREEN_NAME, &IntroductorySlidesScreenLayout::Build);
        // Plenty for an ordinary round. Tests about a shortage overwrite these amounts before they
        // enter the lobby or press the button in question.
        store->nBingoTickets = 100;
        store->nCoins = 1000;
        Run(0.1f);
    }

    // Back from a round: the lobby opens on the rewards screen; `rewardsEnd` is when it hands over.
    void ArriveAfterRound() {
        params->pendingRewards = true;
        // Some tests arrive several times. Without this reset the loop below would look at the
        // previous lobby, whose rewards screen may already have been shown, and stop before the
        // new one exists.
        lobby = nullptr;
        rewardsEnd = -1;
        engine.screens().LoadScreen(kLobby);
        // The new lobby appears only as the engine steps, so it is looked up again after every
        // frame, for at most 20 frames.
        for (int i = 0; i < 20 && !(lobby && lobby->rewardsScreenShown); ++i) {
            engine.Step(kFrame);
            lobby = engine.FindObjectOfType<CollectionsRoomManager>(true);
        }
        // ASSERT macros need a function returning void, which is why the lobby is left in a
        // member. A failure here returns to the calling test and does not end it.
        ASSERT_NE(lobby, nullptr);
        pre = lobby->preBingoScreenManager;
        RewardsScreenManager* rewards = lobby->rewardsScreenManager.get();
        ASSERT_NE(rewards, nullptr);
        // The lobby's own callback is copied before it is replaced and then called from the
        // replacement, because it carries the lobby on into the popup sequence. The time is taken
        // before that call, so later delays are measured from the very moment of the hand-over.
        auto handOver = rewards->sequenceFinishedCallback;
        rewards->sequenceFinishedCallback = [this, handOver] {
            rewardsEnd = engine.time();
            handOver();
        };
    }
    // Steps until `done` or `seconds`; the time it came true, -1 if never.
    double TimeWhen(const std::function<bool()>& done, float seconds, float dt = kFrame) {
        for (float t = 0; t < seconds; t += dt) {
            // The step comes before the check, so a condition that already holds is reported one
            // step later and a measured time can be late by up to dt. Callers compare the result
            // with 0, which the -1 of a timeout fails.
            engine.Step(dt);
            if (done()) return engine.time();
        }
        return -1;
    }
    // Goes through the current lobby each time, so it needs an open lobby, and a reference kept
    // across ArriveAfterRound would belong to the old one.
    CollectionsRoomActivePopupsManager& Tracker() { return lobby->activePopupsManager; }
    // The newest popup of that name that is not leaving.
    template <class T>
    T* Shown(const char* name) const {
        engine::ScreenObject* layer = lobby ? lobby->popupLayer.get() : nullptr;
        if (!layer) return nullptr;
        const auto& children = layer->children();
        // Runs from the last child to the first. A popup that is already exiting, or that lacks
        // the wanted component, is passed over and the search goes on, so a closing popup does not
        // hide an open one of the same name.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto* popup = (*it)->name == name ? (*it)->GetComponent<T>() : nullptr;
            if (popup && !popup->IsExiting()) return popup;
        }
        return nullptr;
    }
    void TapButton(engine::ScreenObject* popup, const char* name) {
        ASSERT_NE(popup, nullptr) << name;
        Tap(popup->FindDeep(name));
    }

    engine::HeadlessAnalytics analytics;
    GlobalVars* globals = nullptr;
    PlayerLevelManager* levels = nullptr;
    FTUEManager* ftue = nullptr;
    ServerTimeManager* clock = nullptr;
    MysteryBoxesManager* boxes = nullptr;
    DailyMissionsManager* missions = nullptr;
    DailyTournamentsManager* tournaments = nullptr;
    // Engine time at which the rewards screen handed over, or -1 while it has not.
    // ArriveAfterRound resets it for every arrival.
    double rewardsEnd = -1;
};

// ---- After the rewards screen ----

TEST_F(RoundFlow, WithNothingDueTheSequenceEndsOneSecondAndAFifthAfterTheRewardsOnBothRoads) {
    // Level 20 takes the road with the next-round flow and level 1 the one without it; the timing
    // has to be the same on both.
    for (bool flow : {true, false}) {
        store->level = flow ? 20 : 1;
        ArriveAfterRound();
        ASSERT_GT(TimeWhen([&] { return rewardsEnd >= 0; }, 10), 0) << flow;
        const double firstStep = TimeWhen([&] { return lobby->popupSequenceStarts > 0; }, 3);
        // The tolerance of 0.03 seconds leaves room for the time being read at the end of a frame.
        EXPECT_NEAR(firstStep - rewardsEnd, 1.2, 0.03) << flow;
        // Read in the same step in which the sequence was first seen to start: with nothing due
        // there is no popup to wait for, so it has already ended.
        EXPECT_TRUE(lobby->popupSequenceFinished) << flow;
        EXPECT_EQ(lobby->postRoundFlowManager.nextRoundFlowActive, flow);
        // With the flow the dark layer stays as the backdrop; without it the lobby is lit.
        EXPECT_EQ(lobby->darkBackgroundLayerCanvas->object().activeSelf(), flow);
        EXPECT_EQ(static_cast<bool>(lobby->nextRoundScreen), flow);
        // The tutorial check follows the sequence by a quarter of a second: 1.45 - 1.2 = 0.25
        // seconds.
        const double tutorial = TimeWhen([&] { return lobby->firstRoundTutorialChecks > 0; }, 1);
        EXPECT_NEAR(tutorial - rewardsEnd, 1.45, 0.03) << flow;
    }
}

TEST_F(RoundFlow, TheFlowGateTakesTheFirstCaseThatHolds) {
    // One row per outcome of the gate. `flow` and `noEnough` are the flags expected at the
    // hand-over, and a null `log` means that no line about skipping the flow may appear.
    struct Case {
        const char* name;
        int level;
        bool craftable, results;
        int tickets;
        bool flow, noEnough;
        const char* log;
    };
    // The order of the checks shows in the first two rows. The first has both a craftable node and
    // results, and the craft line is expected, so crafting is looked at before results. The
    // "short" row reaches the ticket check because neither of those holds.
    const Case cases[] = {
        {"craftable", 20, true, true, 100, false, false, "node craft pending, skipping next round flow"},
        {"results", 20, false, true, 100, false, false, "tournament results pending, skipping next round flow"},
        {"enough", 20, false, false, 100, true, false, "PostRoundFlowManager: starting"},
        {"short", 20, false, false, 0, false, true,
         "PostRoundFlowManager: no enough resources for next round, skipping"},
        {"below level", 2, false, false, 100, false, false, nullptr},
    };
    for (const Case& c : cases) {
        // Log::Contains searches the recent lines, so a line left by the previous row could
        // satisfy this one.
        engine::Log::ClearRecent();
        store->level = c.level;
        store->nBingoTickets = c.tickets;
        CraftingMaterialsManager* materials = CraftingMaterialsManager::Instance();
        // The list is rebuilt for each row, as appending would make it grow from row to row. With
        // ten easy pieces, 999 of every material makes a craft possible and 0 rules it out.
        materials->piecesDifficultyData.difficulty.clear();
        for (int id = 1; id <= 10; ++id)
            materials->piecesDifficultyData.difficulty.push_back({id, "easy", 1, 1, 1, 1, 1});
        // A reference into the store, so the amounts set below are the ones the lobby reads.
        CollectedMaterialsData& held = store->materialsData.info;
        held.material_common = held.material_uncommon = held.material_rare = held.material_legendary =
            held.material_unique_collection_1 = c.craftable ? 999 : 0;
        TournamentResultsData results;
        if (c.results) results.info.push_back(TournamentResultData{});
        tournaments->tournamentResultsData = results;
        ArriveAfterRound();
        ASSERT_GT(TimeWhen([&] { return rewardsEnd >= 0; }, 10), 0) << c.name;
        // The decision is already made when the rewards screen hands over, and the popups manager
        // must hold the same answer as the flow manager.
        EXPECT_EQ(lobby->postRoundFlowManager.nextRoundFlowActive, c.flow) << c.name;
        EXPECT_EQ(lobby->popupsManager->nextRoundFlowActive, c.flow) << c.name;
        EXPECT_EQ(lobby->postRoundFlowManager.noEnoughResourcesFlag, c.noEnough) << c.name;
        if (c.log) {
            EXPECT_TRUE(engine::Log::Contains(c.log)) << c.name;
        }
        // This bites only for the row without a log text: below the level the gate stays silent.
        // For the other rows the second half is false and the check passes.
        EXPECT_FALSE(engine::Log::Contains("skipping next round flow") && !c.log) << c.name;
        // Without the tickets the sequence ends on the pre-round screen, once.
        Run(2.0f);
        // The flag set at the gate is used up by the sequence: it opens the pre-round screen once
        // and is lowered again, so it cannot open the screen a second time.
        if (c.noEnough) {
            EXPECT_EQ(Tracker().OpenCount(PopupType::PreBingoScreen), 1);
            EXPECT_FALSE(lobby->postRoundFlowManager.noEnoughResourcesFlag);
        }
    }
}

TEST_F(RoundFlow, TwoLevelsGiveTwoLevelUpPopupsBeforeTheUsernamePrompt) {
    store->level = 3;
    // Level 3 with the XP of level 5 is two levels behind, so the popups must read "Level 4" and
    // then "Level 5" instead of jumping to the last one.
    store->nXps = levels->GetRequiredXpForLevel(5);
    // The username prompt is due at exactly this number of rounds, so it competes with the
    // level-up popups and has to wait for both.
    store->roundsPlayed = config->ConfigSimpleValue().CreateUsernamePopupTriggerRounds;
    OpenLobby();
    Run(0.6f);
    for (int level : {4, 5}) {
        auto* popup = Shown<LevelUpPopupScript>("LevelUpPopup");
        ASSERT_NE(popup, nullptr) << level;
        EXPECT_EQ(popup->levelReachedText->text, "Level " + std::to_string(level));
        EXPECT_FALSE(Tracker().IsPopupOpen(PopupType::UsernamePopup));
        // Taken before the tap, because the reward is paid as soon as OK is pressed and not when
        // the popup has finished closing.
        const int tickets = store->nBingoTickets;
        Tap(popup->okButton->objectPtr());
        EXPECT_EQ(store->nBingoTickets, tickets + levels->GetLevelUpReward());
        Run(0.6f);
        EXPECT_EQ(store->level, level);
    }
    EXPECT_TRUE(Tracker().IsPopupOpen(PopupType::UsernamePopup));
    EXPECT_FALSE(Tracker().IsPopupOpen(PopupType::LevelUpPopup));
    // The prompt is marked as triggered once it has been shown; 1 is the value that keeps it from
    // coming again.
    EXPECT_EQ(stored.GetInt(FTUEManager::username_popup_triggered), 1);
}

TEST_F(RoundFlow, TheMissionsSummaryComesOnlyAfterARoundWithTheButtonLiftedInTheFlow) {
    // A mission at 3 of 10 steps has progress to show but is not complete. The first visit is not
    // after a round, so the sequence must end without the summary even so.
    ActiveMissionData progressed;
    progressed.missionSteps = 10;
    progressed.currentSteps = 3;
    missions->activeMissionsList = {progressed};
    OpenLobby();
    Run(1.0f);
    EXPECT_TRUE(lobby->popupSequenceFinished);
    EXPECT_FALSE(Tracker().IsPopupOpen(PopupType::DailyMissionsSummaryPopup));

    ArriveAfterRound();
    ASSERT_GT(TimeWhen([&] { return Tracker().IsPopupOpen(PopupType::DailyMissionsSummaryPopup); }, 10), 0);
    DailyMissionsButtonScript* button = lobby->dailyMissionsButton.get();
    // While the summary is open the button has its own sorting order, so that it can be drawn
    // apart from the rest of the lobby.
    EXPECT_TRUE(button->sortingOverrideActive);
    EXPECT_EQ(button->object().GetComponent<engine::Canvas>()->sortingOrder, 10);
    // The claimed keys fly to the button, then the sequence goes on and the lift is removed.
    TapButton(&Shown<SmallPopup>("DailyMissionsSummaryPopup")->object(), "ContinueButton");
    ASSERT_GT(TimeWhen([&] { return lobby->popupSequenceFinished; }, 5), 0);
    EXPECT_FALSE(button->sortingOverrideActive);
    EXPECT_FALSE(button->object().GetComponent<engine::Canvas>()->overrideSorting);
}

// ---- Popups that arrive on their own ----

TEST_F(RoundFlow, BoxesQueuedDuringTheRewardsAndOpenedInTheSequenceAreDropped) {
    // The week starts out still running: begun six days ago, with the reset one day ahead. The
    // boxes are therefore not due when the lobby opens.
    boxes->isReady = true;
    store->dailyMissionsData.dailyMissionsKeys = 2;
    boxes->startTime = clock->serverTime.AddDays(-6);
    boxes->nextResetTime = clock->serverTime.AddDays(1);
    ArriveAfterRound();
    // The week ends while the rewards screen is open: the opening waits its turn.
    boxes->nextResetTime = clock->serverTime.AddDays(-1);
    boxes->SetMysteryBoxesOpeningAvailable();
    Run(0.2f);
    // The rewards screen is still open, so the request is queued and no popup appears. The
    // sequence then opens the boxes itself, while the queued entry remains.
    ASSERT_EQ(Tracker().pendingPopupsList.size(), 1u);
    EXPECT_FALSE(Tracker().IsPopupOpen(PopupType::MysteryBoxesOpeningPopup));
    ASSERT_GT(TimeWhen([&] { return Tracker().IsPopupOpen(PopupType::MysteryBoxesOpeningPopup); }, 10), 0);
    // The sequence's own opening uses the keys.
    store->dailyMissionsData.dailyMissionsKeys = 0;
    Shown<SmallPopup>("MysteryBoxesOpeningPopup")->Close();
    // With the keys gone the queued opening is no longer due, so it is dropped. Otherwise the
    // player would see the same opening twice.
    ASSERT_GT(TimeWhen([&] { return lobby->popupSequenceFinished; }, 5), 0);
    EXPECT_TRUE(Tracker().pendingPopupsList.empty());
    // Passes when nothing is open, or when the next-round screen is among the open popups.
    EXPECT_FALSE(Tracker().HasActivePopups() && !Tracker().IsPopupOpen(PopupType::NextRoundScreen));

    // With nothing open an arrival opens at once.
    Shown<SmallPopup>("NextRoundScreen")->Close();
    Run(0.6f);
    // One key makes the opening due again, and since the next-round screen has closed there is
    // nothing to wait for.
    store->dailyMissionsData.dailyMissionsKeys = 1;
    lobby->popupsManager->ShowAutoMysteryBoxesOpeningPopup();
    EXPECT_TRUE(Tracker().IsPopupOpen(PopupType::MysteryBoxesOpeningPopup));
}

TEST_F(RoundFlow, ThePendingQueueDropsWhatIsNoLongerDueAndCallsTheEndOnce) {
    OpenLobby();
    Run(1.0f);
    int finished = 0;
    // Installed after the lobby's own sequence has had a second to finish, so the count covers the
    // queue processed below.
    Tracker().lobbySequenceFinishedCallback = [&] {
        ++finished;
        // A close inside the callback does not run it again.
        Tracker().SetPopupClosed(PopupType::StoreScreen);
    };
    Tracker().SetPendingPopup(PopupType::StoreScreen);               // not a kind that opens on its own
    Tracker().SetPendingPopup(PopupType::MysteryBoxesOpeningPopup);  // no longer due
    Tracker().SetPendingPopup(PopupType::TournamentResultsPopup);    // no longer due
    // All three entries are refused in one pass, so nothing opens whose closing could report the
    // end later. The end has to be reported from here, and once, not once per dropped entry.
    Tracker().ActivatePendingPopups();
    EXPECT_TRUE(Tracker().pendingPopupsList.empty());
    EXPECT_FALSE(Tracker().HasActivePopups());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(engine::Log::Contains("pending StoreScreen is not shown on its own, dropped"));
}

// ---- The next-round screen ----

TEST_F(RoundFlow, TheCountdownShowsWholeSecondsThenGoAndStartsTheRound) {
    config->MutableGameplayData()->next_round_countdown_time = 3;
    OpenLobby();
    Run(1.0f);
    NextRoundScreenScript* screen = lobby->popupsManager->ShowNextRoundScreen();
    ASSERT_NE(screen, nullptr);
    screen->Init();
    const double shownAt = engine.time();
    double started = -1;
    screen->roundStartCallback = [&] { started = engine.time(); };
    double zeroAt = -1;
    bool shown0 = false;
    const engine::Text* timer = screen->countdownTimerText.get();
    // Sixty steps of 0.1 seconds give 6 seconds, well over the 3 of the countdown and the 0.75 of
    // "Go!", and the loop leaves early once the round starts.
    for (int i = 0; i < 60 && started < 0; ++i) {
        // The label is written from the value the timer had before the step, so that value is
        // saved first. It is rounded up: 2.4 left reads "3s" and exactly 2 reads "2s", which is
        // why "0s" must not appear.
        const float before = screen->roundTimer;
        const bool counting = screen->roundCountdownActive;
        engine.Step(0.1f);
        if (timer->text == "0s") shown0 = true;
        if (counting && before > 0 && timer->object().activeSelf()) {
            EXPECT_EQ(timer->text, std::to_string(static_cast<int>(std::ceil(before))) + "s") << before;
        }
        // Catches the first step in which the countdown switches itself off; the wait on "Go!" is
        // measured from there.
        if (counting && !screen->roundCountdownActive && zeroAt < 0) zeroAt = engine.time();
    }
    EXPECT_FALSE(shown0);
    ASSERT_GT(zeroAt, 0);
    // Both ends are read on a grid of 0.1 seconds, so the tolerance is just over one step.
    EXPECT_NEAR(zeroAt - shownAt, 3.0, 0.11);
    EXPECT_EQ(screen->countdownTitleText->text, "Go!");
    EXPECT_NEAR(started - zeroAt, 0.75, 0.11);
    EXPECT_FALSE(Tracker().IsPopupOpen(PopupType::NextRoundScreen));
}

TEST_F(RoundFlow, UsePowerUpsSwitchesOnWithExactlyTheCostAndPausesOneCoinShort) {
    params->playWithPowerUps = false;
    OpenLobby();
    Run(1.0f);
    // First exactly the cost, then one coin less, to pin the limit: having just enough counts as
    // enough.
    for (int shortBy : {0, 1}) {
        NextRoundScreenScript* screen = lobby->popupsManager->ShowNextRoundScreen();
        ASSERT_NE(screen, nullptr);
        screen->Init();
        EXPECT_EQ(screen->powerUpsTitleText->text, "Powerups off");
        ASSERT_GT(screen->playWithPowerUpsCost, 0);
        store->nCoins = screen->playWithPowerUpsCost - shortBy;
        int buy = 0;
        // Takes the place of the lobby's handler, so no buy-coins popup opens here and the test
        // itself reports its closing further down.
        screen->buyCoinsCallback = [&] { ++buy; };
        Run(0.5f);
        const float left = screen->roundTimer;
        screen->OnUsePowerUpsButtonClicked();
        EXPECT_EQ(params->playWithPowerUps, shortBy == 0);
        // Switching on takes no coins yet; the amount is the same afterwards in both passes.
        EXPECT_EQ(store->nCoins, screen->playWithPowerUpsCost - shortBy);
        EXPECT_EQ(buy, shortBy);
        EXPECT_EQ(screen->roundCountdownActive, shortBy == 0);
        EXPECT_EQ(screen->powerUpsTitleText->text, shortBy == 0 ? "Powerups on" : "Powerups off");
        Run(0.5f);
        if (shortBy) {
            // Half a second has passed with the timer unchanged, so the countdown is truly paused
            // and not just hidden. It runs on from the same value once the popup is reported
            // closed.
            EXPECT_FLOAT_EQ(screen->roundTimer, left);
            screen->OnBuyCoinsPopupClosed();
            Run(0.2f);
            EXPECT_LT(screen->roundTimer, left);
        }
        params->playWithPowerUps = false;
        // The countdown is stopped before the close so that it does not run on during the 0.6
        // seconds given to closing, and the next pass begins with power-ups off again.
        screen->roundCountdownActive = false;
        screen->Close();
        Run(0.6f);
    }
}

TEST_F(RoundFlow, TheCountdownWaitsForTheStoreOpenedFromItsBuyCoinsPopup) {
    store->level = 20;
    params->playWithPowerUps = false;
    ArriveAfterRound();
    ASSERT_GT(TimeWhen([&] { return static_cast<bool>(lobby->nextRoundScreen); }, 10), 0);
    // This is the screen the lobby opened itself, with the lobby's callbacks in place, so the
    // whole chain from the button to the store is exercised.
    NextRoundScreenScript* screen = lobby->nextRoundScreen.get();
    store->nCoins = 0;
    screen->OnUsePowerUpsButtonClicked();
    Run(0.5f);
    ASSERT_TRUE(Tracker().IsPopupOpen(PopupType::BuyCoinsPopup));
    EXPECT_FALSE(lobby->popupsManager->nextRoundFlowActive);
    TapButton(&Shown<SmallPopup>("BuyCoinsPopup")->object(), "StoreButton");
    Run(0.5f);
    ASSERT_TRUE(Tracker().IsPopupOpen(PopupType::StoreScreen));
    // The store was reached by leaving the buy-coins popup. That popup's going away must not
    // resume the countdown while the store is open; closing the store does.
    EXPECT_FALSE(screen->roundCountdownActive);
    lobby->purchaseScreenManagerInstance->Close();
    Run(0.5f);
    EXPECT_TRUE(screen->roundCountdownActive);
}

TEST_F(RoundFlow, EveryRoadOutOfTheCountdownLowersTheCurrenciesStripItRaised) {
    store->level = 20;
    // Enough tickets for both passes, so the gate does not turn the second arrival away for lack
    // of them.
    store->nBingoTickets = 500;
    params->playWithPowerUps = false;
    for (const char* road : {"edit", "go"}) {
        SCOPED_TRACE(road);
        ArriveAfterRound();
        ASSERT_GT(TimeWhen([&] { return static_cast<bool>(lobby->nextRoundScreen); }, 10), 0);
        NextRoundScreenScript* screen = lobby->nextRoundScreen.get();
        engine::Canvas* strip = lobby->currenciesHudManager->canvas.get();
        ASSERT_NE(strip, nullptr);
        EXPECT_TRUE(strip->overrideSorting);
        EXPECT_EQ(strip->sortingOrder, CurrenciesHudManager::POPUP_SORTING_ORDER);
        if (std::string(road) == "edit") {
            screen->OnEditButtonClicked();
            Run(1);
            ASSERT_TRUE(Tracker().IsPopupOpen(PopupType::PreBingoScreen));
            // On the edit road the strip is not lowered at once: it moves from the popup order to
            // the pre-round order and is released when that screen is hidden.
            EXPECT_EQ(strip->sortingOrder, CurrenciesHudManager::PREBINGO_SORTING_ORDER);
            lobby->HidePreBingoScreen();
        } else {
            screen->OnNextRoundButtonClicked();
            Run(0.3f);
            ASSERT_TRUE(lobby->roundStarting);
        }
        // Back where the layout set it: under a later popup.
        EXPECT_FALSE(strip->overrideSorting);
    }
}

// ---- Round start ----

TEST_F(RoundFlow, ANewPlayersFirstPlayIsBetOneOnTwoCardsWithPowerUpsThroughTheSlides) {
    store->roundsPlayed = 0;
    // The player's own setting is off, yet the first round still reports its power-ups as
    // equipped, at a cost of 0 coins and with no spend_coins event.
    params->playWithPowerUps = false;
    OpenLobby();
    Run(1.0f);
    Tap(engine.FindAny("PlayButton"));
    // The pre-round screen is skipped, so bet and cards are chosen for the player and the card
    // amount is also saved.
    EXPECT_FALSE(pre->object().activeSelf());
    EXPECT_EQ(params->selectedBet(), 1);
    EXPECT_EQ(params->selectedCardsAmount(), 2);
    EXPECT_EQ(stored.GetInt(GameplayParamsManager::KEY_SELECTED_CARDS_AMOUNT), 2);
    const auto* spent = Params("spend_tickets");
    ASSERT_NE(spent, nullptr);
    // A bet of 1 on 2 cards costs 1 x 2 = 2 tickets.
    EXPECT_EQ(IntParam(*spent, "amount"), 2);
    EXPECT_FALSE(Sent("spend_coins"));
    const auto* equipped = Params("powerups_equiped");
    ASSERT_NE(equipped, nullptr);
    EXPECT_EQ(IntParam(*equipped, "coins_cost"), 0);
    const auto* start = Params("start_round");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(IntParam(*start, "bet_tier"), 1);
    EXPECT_EQ(IntParam(*start, "Card_Number"), 2);
    // Nothing more is taken in the lobby on the way out.
    Tap(engine.FindAny("StoreButton"));
    EXPECT_FALSE(lobby->purchaseScreenManagerInstance);
    Run(0.6f);
    EXPECT_EQ(engine.screens().ActiveScreenName(), IntroductorySlidesScreenManager::SCREEN_NAME);
    // Counted again after the extra tap and the change of screen: the round is reported as started
    // once.
    EXPECT_EQ(std::count(events.begin(), events.end(), "start_round"), 1);
}

// Under a finger the map's PLAY looks pressed until it lifts; the slides it leads to pop their pictures in
// and show the example bingo lines on the bingo slide, one after another.
TEST_F(RoundFlow, ThePlayButtonLooksPressedAndTheBingoSlideCyclesItsLines) {
    store->roundsPlayed = 0;
    OpenLobby();
    Run(1.0f);
    engine::ScreenObject* play = engine.FindAny("PlayButton");
    ASSERT_NE(play, nullptr);
    engine::ScreenObject* label = play->Find("Label");
    // The finger goes down and up at the same spot, so besides moving the label by 5 and back it
    // counts as a tap and starts the first round.
    const engine::Vec2 at = engine.WorldRect(*play).Center();
    engine.PostTouch({0, at, engine::TouchPhase::Began});
    engine.Step(kFrame);
    EXPECT_EQ(label->rect.anchoredPosition, (engine::Vec2{0, -5}));
    engine.PostTouch({0, at, engine::TouchPhase::Ended});
    engine.Step(kFrame);
    EXPECT_EQ(label->rect.anchoredPosition, (engine::Vec2{0, 0}));
    Run(0.6f);
    ASSERT_EQ(engine.screens().ActiveScreenName(), IntroductorySlidesScreenManager::SCREEN_NAME);
    Run(1.5f);
    engine::ScreenObject* firstPicture = engine.Find("IntroductorySlides/Container/Slide 1/Picture");
    ASSERT_NE(firstPicture, nullptr);
    EXPECT_NEAR(firstPicture->rect.localScale.x, 1, 1e-3f);  // popped in and settled
    engine::ScreenObject* lines = engine.FindAny("BingoLines");
    ASSERT_NE(lines, nullptr);
    auto* panel = lines->GetComponent<BingoLinesPanelScript>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->linesList.size(), 4u);
    Tap(engine.FindAny("RightArrow"));
    Run(0.5f);
    // Guards the wait below: with a duration of 0 it would prove nothing about the lines following
    // one another.
    ASSERT_GT(panel->BINGO_LINE_SEQUENCE_DURATION, 0);
    EXPECT_EQ(panel->activeBingoLine, 1);
    Run(panel->BINGO_LINE_SEQUENCE_DURATION + 0.2f);
    EXPECT_EQ(panel->activeBingoLine, 2);
    EXPECT_FALSE(panel->linesList[0]->activeSelf());
    EXPECT_TRUE(panel->linesList[1]->activeSelf());
}

TEST_F(RoundFlow, AFirstRoundWithoutItsTicketsOpensThePreRoundScreen) {
    store->roundsPlayed = 0;
    // One short of the 2 tickets that the first round's bet of 1 on 2 cards needs.
    store->nBingoTickets = 1;
    OpenLobby();
    Run(1.0f);
    Tap(engine.FindAny("PlayButton"));
    EXPECT_TRUE(pre->object().activeSelf());
    EXPECT_FALSE(Sent("start_round"));
}

// ---- First-time prompts ----

TEST_F(RoundFlow, NewLobbyAnnouncementByInstallDate) {
    struct Case {
        const char* installed;
        const char* validation;
        bool due, keyWritten;
    };
    // Dates are day/month/year and are compared as dates: 30/11 comes before 01/12 although its
    // text sorts after it. The prompt is due only for an install strictly before the validation
    // date. An empty date, a one-digit day, an added time or a year-first date cannot be used, and
    // then the key is written so that the prompt stays off.
    const Case cases[] = {{"30/11/2026", "01/12/2026", true, false},  {"01/12/2026", "01/12/2026", false, false},
                          {"02/12/2026", "01/12/2026", false, false}, {"", "01/12/2026", false, true},
                          {"1/11/2026", "01/12/2026", false, true},   {"30/11/2026 10:00", "01/12/2026", false, true},
                          {"30/11/2026", "2026-12-01", false, true}};
    for (const Case& c : cases) {
        // A row with an unusable date writes the key, which would switch the prompt off for the
        // rows after it.
        stored.DeleteKey(FTUEManager::new_lobby_popup_triggered);
        engine::Log::ClearRecent();
        store->installDate = c.installed;
        config->MutableGameplayData()->new_lobby_popup_validation_date = c.validation;
        EXPECT_EQ(ftue->HasNewLobbyPopupPending(), c.due) << c.installed << " " << c.validation;
        EXPECT_EQ(stored.HasKey(FTUEManager::new_lobby_popup_triggered), c.keyWritten) << c.installed;
        EXPECT_EQ(engine::Log::Contains("no valid install date or param found, skipping popup"), c.keyWritten);
    }
    // Once written it stays off.
    store->installDate = "30/11/2026";
    EXPECT_FALSE(ftue->HasNewLobbyPopupPending());
}

TEST_F(RoundFlow, UsernameAndNotificationsPromptsByRoundsPlayed) {
    // A reference into the config, so the prompts see the new trigger values at once.
    ConfigSimpleValue& values = config->ConfigSimpleValue();
    values.CreateUsernamePopupTriggerRounds = 3;
    values.NotificationsExplainedTrigger = 3;
    for (int rounds : {2, 3, 4}) {
        store->roundsPlayed = rounds;
        // Due at exactly the trigger and not from it onwards: with 3, both 2 and 4 rounds give no
        // prompt.
        EXPECT_EQ(ftue->HasUsernamePopupPending(), rounds == 3) << rounds;
    }
    stored.SetInt(FTUEManager::username_popup_triggered, 2);  // only 1 counts as set
    store->roundsPlayed = 3;
    EXPECT_TRUE(ftue->HasUsernamePopupPending());
    // The rounds stay at 3, so it is the saved value alone that turns the prompt off.
    ftue->SetUsernamePopupActivated();
    EXPECT_FALSE(ftue->HasUsernamePopupPending());

    struct Case {
        int rounds;
        bool gameSwitch, due;
        const char* log;
    };
    // With the game's switch off the rounds have to match, so 4 is too late for a trigger of 3.
    // With the switch on but no permission on the device the trigger is a minimum: 9 is still due
    // and 2 is too early. The texts are matched to the letter, double space included.
    const Case cases[] = {
        {3, false, true, "Required rounds played: 3, current: 3,  Notifications Explained popup pending"},
        {4, false, false, "Required rounds played: 3, current: 4, skipping Notifications Explained popup"},
        {9, true, true,
         "Notifications already enabled on game, but permission not granted on device, Notifications Explained popup "
         "pending"},
        {2, true, false, "Required rounds played: 3, current: 2, skipping Notifications Explained popup"},
    };
    for (const Case& c : cases) {
        engine::Log::ClearRecent();
        store->roundsPlayed = c.rounds;
        store->settingsData.notifications = c.gameSwitch;
        EXPECT_EQ(ftue->HasNotificationsExplainedPopupPending(), c.due) << c.rounds;
        EXPECT_TRUE(engine::Log::Contains(c.log)) << c.log;
    }
    ftue->SetNotificationsExplainedPopupActivated();
    EXPECT_FALSE(ftue->HasNotificationsExplainedPopupPending());
}

// ---- Introductory slides ----

TEST_F(RoundFlow, SlidesSendOneEventEachAndBringStartInOnTheLast) {
    engine.screens().LoadScreen(IntroductorySlidesScreenManager::SCREEN_NAME);
    Run(0.1f);
    auto* slides = engine.FindObjectOfType<IntroductorySlidesScreenManager>();
    ASSERT_NE(slides, nullptr);
    // The Next button does not accept input from the start, so the test waits for it before
    // paging.
    ASSERT_GT(TimeWhen([&] { return slides->nextButton->interactable; }, 3), 0);
    // Three presses lead from slide 1 to slide 4; the step back to 3 and forward again then shows
    // both a second time.
    for (int i = 0; i < 3; ++i) {
        slides->OnNextButtonClicked();
        Run(0.5f);
    }
    slides->OnLeftArrowButtonClicked();  // back to slide 3: its event is not sent again
    Run(0.5f);
    slides->OnRightArrowButtonClicked();
    Run(0.5f);
    EXPECT_EQ(slides->activeTipPanel, 4);
    const double last = engine.time();
    slides->OnNextButtonClicked();
    EXPECT_TRUE(slides->startButtonActive);
    const double startIn = TimeWhen([&] { return slides->startButton->interactable; }, 2);
    // Start becomes active with the last slide but takes input only 0.9 seconds later, while Next
    // is already off.
    EXPECT_NEAR(startIn - last, 0.9, 0.03);
    EXPECT_FALSE(slides->nextButton->interactable);
    // Past the last slide the pages wrap around.
    slides->OnRightArrowButtonClicked();
    Run(0.5f);
    EXPECT_EQ(slides->activeTipPanel, 1);
    const std::vector<std::string> names = analytics.EventNames();
    // Slides 1, 3 and 4 have been shown twice by now, yet each of the five events was sent once.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(std::count(names.begin(), names.end(), "intro_slide_" + std::to_string(i) + "_show"), 1) << i;
    // Pressed twice in a row on purpose: the second press must not send the completion event
    // again.
    slides->OnStartButtonClicked();
    slides->OnStartButtonClicked();
    Run(0.7f);
    const std::vector<std::string> after = analytics.EventNames();
    EXPECT_EQ(std::count(after.begin(), after.end(), "Intro_slide_completed"), 1);
    EXPECT_EQ(engine.screens().ActiveScreenName(), IntroductorySlidesScreenManager::NEXT_SCREEN);
}

TEST_F(RoundFlow, ASlidesScreenWithoutSlidesGoesStraightOn) {
    // The root holds the manager and nothing else, so it finds no slides or buttons and has to
    // move on without any input.
    engine.screens().Register("empty slides", [](engine::Screen& screen) {
        screen.CreateRoot("IntroductorySlides")->AddComponent<IntroductorySlidesScreenManager>();
    });
    engine.screens().LoadScreen("empty slides");
    Run(0.2f);
    EXPECT_EQ(engine.screens().ActiveScreenName(), IntroductorySlidesScreenManager::NEXT_SCREEN);
}

}  // namespace
