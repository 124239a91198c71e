// One visit of the lobby: its opening, the store, the popups factory and its small popups, the loading
// screen, the resync when the connection comes back, and what the lobby leaves behind when it goes.
#include "lobby/PreRoundFixture.h"

#include "app/common/RoundPlayer.h"
#include "collections/CollectionsAndMaterialsPopupManager.h"
#include "collections/CollectionsProgressManager.h"
#include "collections/CollectionsTabManager.h"
#include "core/GlobalVars.h"
#include "core/InternetConnectionChecker.h"
#include "core/PlayerLevelManager.h"
#include "core/ServerTimeManager.h"
#include "core/widgets/SmallPopup.h"
#include "engagement/MysteryBoxesManager.h"
#include "lobby/CollectionsRoomActivePopupsManager.h"
#include "lobby/CurrenciesHudManager.h"
#include "lobby/InAppUpdateManager.h"
#include "lobby/PlayerCommunityButtonScript.h"
#include "lobby/PlayerCommunityPopupScript.h"
#include "lobby/RewardedVideoButtonScript.h"
#include "lobby/SmallLobbyPopups.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessAds.h"
#include "platform/headless/HeadlessAnalytics.h"
#include "platform/headless/HeadlessBrowser.h"
#include "platform/sequencer.h"
#include "platform/services.h"
#include "store/InAppPurchasingManager.h"
#include "store/StorePopups.h"
#include "tournaments/DailyTournamentsManager.h"
#include "tournaments/TournamentsResultsPopupScript.h"

namespace {

using Video = RewardedVideosManager::RewardedVideo;

// Sets up the managers and headless services a lobby needs, then lets each test open the lobby and
// drive it frame by frame. SetUp must finish before the lobby loads, because opening hooks
// handlers onto those managers; state that opening depends on, such as levels or pending rewards,
// is likewise set first. Tests act by tapping buttons, calling the lobby's popups factory or
// firing callbacks directly. They read results from the tracker of open popups, the recorded
// events and what the headless services kept.
class LobbyVisit : public PreRoundFixture {
  protected:
    void SetUp() override {
        PreRoundFixture::SetUp();
        // The services are given pointers to the fixture's own members, which last as long as the
        // test does.
        engine::Services::Set<engine::Ads>(&ads);
        engine::Services::Set<engine::Browser>(&browser);
        engine::Services::Set<engine::Analytics>(&analytics);
        globals = Make<GlobalVars>("GlobalVars");
        globals->bingoGameEnv = BingoGameEnv::live;
        levels = Make<PlayerLevelManager>("PlayerLevelManager");
        // The sample curve: the player's XP reach no new level, so the lobby opens with nothing due.
        EXPECT_TRUE(records.LoadDownloaded("xp_variables", SampleSettings("xp_variables")));
        // A copy of the loaded curve, so a test can change the manager's reward values and leave
        // the loaded record as it was.
        levels->xpLevelVariables = *records.xpLevelVariablesData;
        purchasing = Make<InAppPurchasingManager>("InAppPurchasingManager");
        EXPECT_TRUE(records.LoadDownloaded("store", SampleSettings("store")));
        purchasing->storeData = records.storeData;
        boxes = Make<MysteryBoxesManager>("MysteryBoxesManager");
        progress = CollectionsProgressManager::Instance();
        tournaments = Make<DailyTournamentsManager>("DailyTournamentsManager");
        // Switched off because the tests play its part by hand: they fill in the results and set
        // the reload flag themselves.
        tournaments->SetEnabled(false);
        watchdog = Make<InternetConnectionChecker>("InternetConnectionChecker");
        // Likewise off: the resync tests report a lost or returned connection straight to the
        // lobby.
        watchdog->SetEnabled(false);
        videos->SetKindSettings(Video::FreeCoins, {true, true, 0, 3});
        adsManager->Start();  // now with the service
        videos->Start();
        Run(0.1f);
    }

    // One second outlasts the opening: the popup sequence starts at about 0.5 s and the dark layer
    // goes at about 0.6 s.
    void Open() {
        OpenLobby();
        Run(1.0f);
    }
    PopupType Kind(int k) const { return static_cast<PopupType>(k); }
    engine::ScreenObject* Popup(const char* name) const { return engine.FindAny(name); }
    // Unlike the overload without arguments, this opens nothing: it finds an object by name and
    // returns its T, or null when either the object or the component is missing.
    template <class T>
    T* Open(const char* name) const {
        engine::ScreenObject* o = Popup(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    std::vector<std::string> AnalyticsEvents() const { return analytics.EventNames(); }
    CollectionsRoomActivePopupsManager& Tracker() { return lobby->activePopupsManager; }

    engine::HeadlessAds ads;
    engine::HeadlessBrowser browser;
    engine::HeadlessAnalytics analytics;
    GlobalVars* globals = nullptr;
    PlayerLevelManager* levels = nullptr;
    InAppPurchasingManager* purchasing = nullptr;
    MysteryBoxesManager* boxes = nullptr;
    CollectionsProgressManager* progress = nullptr;
    DailyTournamentsManager* tournaments = nullptr;
    InternetConnectionChecker* watchdog = nullptr;
};

// ---- Opening ----

TEST_F(LobbyVisit, OpeningMovesTheTopBarLiftsTheDarkLayerAndStartsThePopupsOnTime) {
    // Steps of a hundredth of a second let the loop index below read as time: step 45 is 0.45 s.
    constexpr float kStep = 0.01f;
    engine.screens().LoadScreen(kLobby);
    // Stops on the very frame that sends the event, so the next single step can be checked as the
    // opening one.
    for (int i = 0; i < 10 && !Sent("sf10_lobby_loaded"); ++i) engine.Step(kStep);
    lobby = engine.FindObjectOfType<CollectionsRoomManager>(true);
    ASSERT_NE(lobby, nullptr);
    // The first frame wires everything and sends one event; the second opens.
    EXPECT_EQ(std::count(events.begin(), events.end(), "sf10_lobby_loaded"), 1);
    EXPECT_FALSE(Sent("screen_loaded"));
    engine.Step(kStep);
    EXPECT_TRUE(Sent("screen_loaded"));
    engine::ScreenObject* top = lobby->upperHudTransform.get();
    ASSERT_NE(top, nullptr);
    // Starting values far above any the bar should reach, so a sample that was never taken fails
    // its check.
    float lowest = 1000, yAt045 = 1000, yAt055 = 1000;
    // Minus one means not seen yet; the loop stores only the first moment for each.
    double darkGoneAt = -1, sequenceAt = -1;
    for (int i = 1; i <= 80; ++i) {
        const double t = i * kStep;
        engine.Step(kStep);
        const float y = top->rect.anchoredPosition.y;
        lowest = std::min(lowest, y);
        if (i == 45) yAt045 = y;
        // Step 56 is 0.56 s, just past the end of the bounce, when the bar must rest at exactly 0.
        if (i == 56) yAt055 = y;
        if (darkGoneAt < 0 && !lobby->darkBackgroundLayerCanvas->object().activeSelf()) darkGoneAt = t;
        if (sequenceAt < 0 && lobby->popupSequenceStarts > 0) sequenceAt = t;
    }
    EXPECT_NEAR(yAt045, CollectionsRoomManager::TOP_BAR_BOUNCE_Y, 1.5f);
    EXPECT_NEAR(lowest, CollectionsRoomManager::TOP_BAR_BOUNCE_Y, 0.5f);
    EXPECT_FLOAT_EQ(yAt055, 0);
    // The tolerance is two and a half steps, enough for a change that is noticed a frame or two
    // late.
    EXPECT_NEAR(darkGoneAt, 0.6, 0.025);
    EXPECT_NEAR(sequenceAt, 0.5, 0.025);
    EXPECT_EQ(std::count(events.begin(), events.end(), "screen_loaded"), 1);
    EXPECT_FLOAT_EQ(engine.sequencer().timeScale, 1);
}

TEST_F(LobbyVisit, ArrivalWithPendingRewardsSkipsTheEnterAnimation) {
    // Set before the screen loads, since the lobby chooses between the rewards and the usual
    // entrance while opening.
    params->pendingRewards = true;
    engine.sequencer().timeScale = 3;
    engine.screens().LoadScreen(kLobby);
    for (int i = 0; i < 10 && !Sent("screen_loaded"); ++i) engine.Step(kFrame);
    lobby = engine.FindObjectOfType<CollectionsRoomManager>(true);
    ASSERT_NE(lobby, nullptr);
    // The flag is used up by this arrival, so a later visit is not taken for a return with
    // rewards.
    EXPECT_FALSE(params->pendingRewards);
    EXPECT_TRUE(lobby->rewardsScreenShown);
    Run(0.3f);
    // The top bar never moved: no enter animation.
    EXPECT_FLOAT_EQ(lobby->upperHudTransform->rect.anchoredPosition.y, 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "screen_loaded"), 1);
    const auto sf10 = std::find(events.begin(), events.end(), "sf10_lobby_loaded");
    // A missing first event fails here too: find then gives the end, whose position is not below
    // any other.
    EXPECT_LT(sf10 - events.begin(), std::find(events.begin(), events.end(), "screen_loaded") - events.begin());
}

// ---- Store ----

TEST_F(LobbyVisit, EveryStoreButtonOpensOneStoreOnItsTab) {
    // One visit serves all the cases, so each has to leave the store fully closed for the next.
    Open();
    struct Case {
        const char* button;
        int tab;
    };
    // Two buttons lead to tab 1 and two to tab 2: the free coins button opens the same tab as the
    // coins plus button.
    for (Case c : {Case{"StoreButton", 1}, Case{"TicketsPlusButton", 1}, Case{"CoinsPlusButton", 2},
                   Case{"GemsPlusButton", 3}, Case{"FreeCoinsButton", 2}}) {
        Tap(engine.FindAny(c.button));
        StoreScreenManager* shop = lobby->purchaseScreenManagerInstance.get();
        ASSERT_NE(shop, nullptr) << c.button;
        EXPECT_EQ(shop->SELECTED_TAB, c.tab) << c.button;
        EXPECT_EQ(Tracker().OpenCount(PopupType::StoreScreen), 1) << c.button;
        // A plus button while the store is open only switches its tab.
        Tap(engine.FindAny("GemsPlusButton"));
        // The same pointer as before shows that the tab changed in the open store and no second
        // one was made.
        EXPECT_EQ(lobby->purchaseScreenManagerInstance.get(), shop);
        EXPECT_EQ(shop->SELECTED_TAB, StoreScreenManager::GEMS_TAB);
        EXPECT_EQ(Tracker().OpenCount(PopupType::StoreScreen), 1);
        shop->Close();
        // Gives the closing time to end; only then is the lobby's pointer to the store expected to
        // be empty.
        Run(1.0f);
        EXPECT_FALSE(Tracker().IsPopupOpen(PopupType::StoreScreen));
        EXPECT_EQ(lobby->purchaseScreenManagerInstance.get(), nullptr);
    }
}

TEST_F(LobbyVisit, APurchaseShowsTheLoadingScreenThenTheConfirmationAndRechecksFreeCoins) {
    Open();
    lobby->ShowStoreScreen(0);
    StoreScreenManager* shop = lobby->purchaseScreenManagerInstance.get();
    ASSERT_NE(shop, nullptr);
    // The three callbacks are fired by hand in the order of a purchase: started shows the loading
    // screen, finished takes it away, confirmed brings the confirmation.
    shop->purchaseStartedCallback();
    EXPECT_TRUE(Tracker().IsPopupOpen(PopupType::LoadingScreen));
    shop->purchaseFinishedCallback();
    EXPECT_FALSE(Tracker().IsPopupOpen(PopupType::LoadingScreen));
    shop->purchaseConfirmedCallback();
    EXPECT_TRUE(Tracker().IsPopupOpen(PopupType::PurchaseConfirmationPopup));
    EXPECT_TRUE(Sent("pf5_show_purchasing_popup"));
    // Free-coins videos are gone for this player: the button goes after the purchase.
    store->payer = true;
    videos->SetKindSettings(Video::FreeCoins, {true, false, 0, 3});
    ASSERT_TRUE(purchasing->purchaseCompletedListener);
    // Stands for the end of a purchase. The lobby's handler must look at the video settings again,
    // as nothing else here tells the button that they changed.
    purchasing->purchaseCompletedListener();
    EXPECT_FALSE(lobby->rewardedVideoButton->object().activeSelf());
}

// ---- Leaving ----

TEST_F(LobbyVisit, AGoneLobbyLeavesNoHandlerBehind) {
    // The count before the lobby opens is the baseline, so listeners that belong to others do not
    // disturb the check.
    const std::size_t watchdogListeners = watchdog->InternetConnectionCallback.Count();
    Open();
    EXPECT_EQ(watchdog->InternetConnectionCallback.Count(), watchdogListeners + 1);
    EXPECT_TRUE(globals->onRecoverSuccessEvent.HasHandlers());
    EXPECT_TRUE(tournaments->stateChangedCallback);
    EXPECT_TRUE(purchasing->purchaseCompletedListener);
    EXPECT_TRUE(boxes->HasOpeningAvailableListener());
    // Planted by the test, because this visit opens no popup that would set it; leaving must clear
    // it all the same.
    progress->pieceCraftedCallback = [](const std::string&) {};
    // An empty screen: loading it removes the lobby and adds nothing that could hook handlers of
    // its own.
    engine.screens().Register("elsewhere", [](engine::Screen&) {});
    engine.screens().LoadScreen("elsewhere");
    Run(0.1f);
    // The managers outlive the lobby, so a handler left on one of them would later call into an
    // object that is gone.
    EXPECT_EQ(watchdog->InternetConnectionCallback.Count(), watchdogListeners);
    EXPECT_FALSE(globals->onRecoverSuccessEvent.HasHandlers());
    EXPECT_FALSE(tournaments->stateChangedCallback);
    EXPECT_FALSE(tournaments->tournamentResultCallback);
    EXPECT_FALSE(tournaments->leaderboardAutoUpdateCallback);
    EXPECT_FALSE(purchasing->purchaseCompletedListener);
    EXPECT_FALSE(progress->pieceCraftedCallback);
    EXPECT_FALSE(boxes->HasOpeningAvailableListener());
}

// ---- Factory ----

TEST_F(LobbyVisit, SequencePopupsLoseTheirBackdropOnlyInTheNextRoundFlow) {
    Open();
    CollectionsRoomPopupsManager* popups = lobby->popupsManager;
    // Both settings run in the same visit, which also shows that the flag is read each time a
    // popup is made.
    for (bool flow : {false, true}) {
        popups->SetNextRoundFlowActive(flow);
        popups->ShowNewLobbyPopup(nullptr);  // B
        popups->ShowPlayerCommunityPopup();  // P
        popups->ShowWelcomePackPopup();      // neither
        // The popups are only started on the next frame, so their parts are looked at after one
        // step.
        engine.Step(kFrame);
        auto* newLobby = Open<NewLobbyPopupScript>("NewLobbyPopup");
        ASSERT_NE(newLobby, nullptr);
        // The backdrop is there with the flow off and hidden with it on, while the welcome pack
        // below keeps its own both times.
        EXPECT_EQ(newLobby->object().Find("Background")->activeSelf(), !flow);
        EXPECT_TRUE(Popup("WelcomePackPopup")->Find("Background")->activeSelf());
        // P: above the popup layer, not in it.
        EXPECT_EQ(Popup("PlayerCommunityPopup")->parent(), lobby->popupLayer->parent());
        EXPECT_EQ(Popup("WelcomePackPopup")->parent(), lobby->popupLayer.get());
        for (const char* name : {"NewLobbyPopup", "PlayerCommunityPopup", "WelcomePackPopup"})
            Open<SmallPopup>(name)->Close();
        Run(1.0f);
        EXPECT_FALSE(Tracker().HasActivePopups());
    }
    // E: the level-up popup is brought in by the factory, the new-lobby popup by itself.
    EXPECT_FALSE(LevelUpPopupScript().enterOnStart);
    EXPECT_TRUE(NewLobbyPopupScript().enterOnStart);
}

TEST_F(LobbyVisit, LevelUpCreditsTheRewardThenClosesHalfASecondLater) {
    store->level = 6;
    levels->targetLevel = 7;
    levels->xpLevelVariables.reward_base = 7;
    levels->xpLevelVariables.reward_level_increment = 2;
    const int reward = levels->GetLevelUpReward();
    // Pins the amount at 15, since the later checks compare only with `reward` and a reward of
    // zero would let the ticket check pass unnoticed.
    ASSERT_EQ(reward, 15);
    Open();
    const int tickets = store->nBingoTickets;
    int closed = 0;
    lobby->popupsManager->ShowLevelUpPopup([&closed] { ++closed; });
    engine.Step(kFrame);
    auto* popup = Open<LevelUpPopupScript>("LevelUpPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->levelReachedText->text, "Level 7");
    EXPECT_EQ(popup->rewardAmountText->text, "x" + std::to_string(reward));
    Tap(popup->okButton->objectPtr());
    // The tickets arrive with the tap itself, before any frame passes; the level waits until the
    // popup closes.
    EXPECT_EQ(store->nBingoTickets, tickets + reward);
    const auto* earned = Params("earned_tickets");
    ASSERT_NE(earned, nullptr);
    EXPECT_EQ(IntParam(*earned, "amount"), reward);
    // A second OK does nothing.
    popup->OnOkButtonClicked();
    EXPECT_EQ(std::count(events.begin(), events.end(), "earned_tickets"), 1);
    EXPECT_EQ(store->level, 6);
    EXPECT_TRUE(Tracker().IsPopupOpen(PopupType::LevelUpPopup));
    // The close must fall between 0.45 s and 0.55 s after the tap, and the level, the tracker and
    // the callback all change with it.
    Run(0.45f);
    EXPECT_EQ(closed, 0);
    Run(0.1f);
    EXPECT_EQ(store->level, 7);
    EXPECT_FALSE(Tracker().IsPopupOpen(PopupType::LevelUpPopup));
    EXPECT_EQ(closed, 1);
    // Checked again after the close, so that closing cannot pay the reward a second time.
    EXPECT_EQ(store->nBingoTickets, tickets + reward);
}

TEST_F(LobbyVisit, TournamentResultsOpenThePromotionScreenBeforeTheyClose) {
    struct Case {
        int cur, next;
        bool promotion, promoted;
    };
    // A lower tier id is the better tier: 5 to 4 is a promotion, 5 to 5 shows no promotion screen,
    // and 4 to 5 shows it but does not count as promoted.
    for (Case c : {Case{5, 4, true, true}, Case{5, 5, false, false}, Case{4, 5, true, false}}) {
        // The last case's result was never claimed: the new lobby's sequence would show it.
        tournaments->tournamentResultsData = TournamentResultsData{};
        OpenLobby();
        Run(1.0f);
        TournamentResultsData results;
        TournamentResultData r;
        r.reward_id = 9;
        r.curTierId = c.cur;
        r.nextTierId = c.next;
        results.info.push_back(r);
        // Set after the opening has run, so that the lobby's own popup sequence does not show
        // these results before the test does.
        tournaments->tournamentResultsData = results;
        // The promotion screen shows the move between two tiers of the list.
        tournaments->tournamentTiersData.info.list.clear();
        // Ids 1 to 10 cover both ends of each move used in the cases.
        for (int id = 1; id <= 10; ++id) {
            TierData tier;
            tier.tier_id = id;
            tournaments->tournamentTiersData.info.list.push_back(tier);
        }
        ASSERT_TRUE(tournaments->HasPendingTournamentResults());
        int exited = 0;
        // Taken inside the exit callback, because it is the state at that very moment that counts,
        // not the state after it.
        bool promotionOpenAtClose = false;
        lobby->popupsManager->ShowTournamentResultsPopup([&] {
            ++exited;
            promotionOpenAtClose = Tracker().IsPopupOpen(PopupType::TournamentPromotionScreen);
        });
        // The direction is known as soon as the popup is shown, before the player closes it.
        EXPECT_EQ(lobby->popupsManager->promotedInLastTournamentResult, c.promoted);
        EXPECT_TRUE(lobby->popupsManager->tournamentResultsPopupActivated);
        engine.Step(kFrame);
        Open<TournamentsResultsPopupScript>("TournamentResultsPopup")->Close();
        engine.Step(kFrame);
        EXPECT_FALSE(Tracker().IsPopupOpen(PopupType::TournamentResultsPopup));
        EXPECT_EQ(Tracker().IsPopupOpen(PopupType::TournamentPromotionScreen), c.promotion) << c.cur << c.next;
        // With a tier change the exit callback is held back until the promotion screen closes;
        // without one it runs when the results close.
        EXPECT_EQ(exited, c.promotion ? 0 : 1);
        if (c.promotion) {
            Open<SmallPopup>("TournamentPromotionScreen")->Close();
            engine.Step(kFrame);
            EXPECT_EQ(exited, 1);
            EXPECT_FALSE(promotionOpenAtClose);
        }
        Run(1.0f);
    }
}

TEST_F(LobbyVisit, AResultsPopupWithNothingToClaimGoesOnAtOnce) {
    Open();
    int exited = 0;
    lobby->popupsManager->ShowTournamentResultsPopup([&exited] { ++exited; });
    // No frame passes between the call and this check: with no results pending, the callback runs
    // before the factory returns.
    EXPECT_EQ(exited, 1);
    EXPECT_FALSE(Tracker().HasActivePopups());
    EXPECT_EQ(Popup("TournamentResultsPopup"), nullptr);
}

TEST_F(LobbyVisit, TheBuyChainFromTheCraftingPopupEndsInTheStoreOnItsCoinsTab) {
    Open();
    Tap(engine.FindAny("CollectionsButton"));
    Run(0.5f);
    EXPECT_TRUE(Tracker().IsPopupOpen(PopupType::CollectionsCraftingPopup));
    // Crafting costs no coins, so no button of the popup asks for them: the tab's callback stands for it.
    auto* crafting = Popup("CollectionsCraftingPopup")->GetComponent<CollectionsAndMaterialsPopupManager>();
    ASSERT_NE(crafting, nullptr);
    // Fired directly to start the chain; from here on the popups lead from one to the next by
    // themselves.
    crafting->collectionsTabManager->noEnoughCoinsCallback();
    Run(0.5f);
    EXPECT_TRUE(Sent("out_of_coins_popup"));
    // Searched inside the popup, because the lobby has a StoreButton of its own that a search by
    // name could return.
    Tap(Popup("BuyCoinsPopup")->FindDeep("StoreButton"));
    Run(1.0f);
    EXPECT_FALSE(Tracker().IsPopupOpen(PopupType::CollectionsCraftingPopup));
    EXPECT_FALSE(Tracker().IsPopupOpen(PopupType::BuyCoinsPopup));
    EXPECT_EQ(Tracker().OpenCount(PopupType::StoreScreen), 1);
    EXPECT_EQ(lobby->purchaseScreenManagerInstance->SELECTED_TAB, StoreScreenManager::COINS_TAB);
}

TEST_F(LobbyVisit, ABuyWithoutEnoughGemsLeavesForTheGemsPopup) {
    // An empty purse puts every item with a price out of reach, whichever one is chosen below.
    store->nGems = 0;
    Open();
    lobby->popupsManager->ShowBuyTicketsPopup([](int) {});
    engine.Step(kFrame);
    auto* buy = Open<BuyTicketsPopupScript>("BuyTicketsPopup");
    ASSERT_NE(buy, nullptr);
    buy->OnItemBuyButtonClicked(1);
    // Time for the tickets popup to go and the gems popup to take its place; both are checked
    // after the change.
    Run(1.0f);
    EXPECT_FALSE(Tracker().IsPopupOpen(PopupType::BuyTicketsPopup));
    EXPECT_TRUE(Tracker().IsPopupOpen(PopupType::BuyGemsPopup));
    EXPECT_TRUE(Sent("out_of_gems_popup"));
}

TEST_F(LobbyVisit, AMissingTemplateSkipsItsPopupAndStillRunsTheCallback) {
    Open();
    lobby->popupsManager->newLobbyPopupTemplate = nullptr;
    int exited = 0;
    // The caller's flow depends on the exit callback, so it must run once even when no popup can
    // be made.
    lobby->popupsManager->ShowNewLobbyPopup([&exited] { ++exited; });
    EXPECT_EQ(exited, 1);
    EXPECT_FALSE(Tracker().HasActivePopups());
    // Closing a kind that is not open removes nothing.
    Tracker().SetPopupOpened(PopupType::RateUsPopup);
    Tracker().SetPopupClosed(PopupType::NewLobbyPopup);
    EXPECT_EQ(Tracker().OpenCount(PopupType::RateUsPopup), 1);
}

TEST_F(LobbyVisit, ArrivalsWhileAPopupIsOpenWaitTheirTurn) {
    Open();
    CollectionsRoomPopupsManager* popups = lobby->popupsManager;
    TournamentResultsData results;
    TournamentResultData r;
    // Equal tiers, so these results bring no promotion screen after them.
    r.curTierId = r.nextTierId = 3;
    results.info.push_back(r);
    tournaments->tournamentResultsData = results;
    popups->ShowWelcomePackPopup();
    // The automatic form waits in the pending list while another popup is open, and opens when
    // that one closes.
    popups->ShowAutoTournamentResultsPopup(nullptr);
    EXPECT_FALSE(Tracker().IsPopupOpen(PopupType::TournamentResultsPopup));
    EXPECT_EQ(Tracker().pendingPopupsList, std::vector<PopupType>{PopupType::TournamentResultsPopup});
    engine.Step(kFrame);
    Open<SmallPopup>("WelcomePackPopup")->Close();
    // Checked with no frame in between: closing the open popup is what brings the waiting one.
    EXPECT_TRUE(Tracker().IsPopupOpen(PopupType::TournamentResultsPopup));
    EXPECT_TRUE(Tracker().pendingPopupsList.empty());
}

// ---- Loading screen and resync ----

TEST_F(LobbyVisit, OverlappingLoadingScreensShareOneOverlay) {
    Open();
    CollectionsRoomPopupsManager* popups = lobby->popupsManager;
    popups->ShowLoadingScreen();
    popups->ShowLoadingScreen();
    engine.Step(kFrame);
    // Two calls to show count as one open popup, but two calls to hide are needed before it goes.
    EXPECT_EQ(Tracker().OpenCount(PopupType::LoadingScreen), 1);
    int hidden = 0;
    // The overlay stays for the other caller, yet this caller's callback is kept and has run by
    // the end.
    popups->HideLoadingScreen([&hidden] { ++hidden; });
    EXPECT_TRUE(Tracker().IsPopupOpen(PopupType::LoadingScreen));
    EXPECT_NE(popups->currentLoadingScreen.get(), nullptr);
    popups->HideLoadingScreen([&hidden] { ++hidden; });
    EXPECT_FALSE(Tracker().IsPopupOpen(PopupType::LoadingScreen));
    Run(1.0f);
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(Popup("LoadingScreen"), nullptr);
    // Hiding with none shown does nothing and calls nothing.
    popups->HideLoadingScreen([&hidden] { ++hidden; });
    EXPECT_EQ(hidden, 2);
}

TEST_F(LobbyVisit, AResyncHoldsTheLoadingScreenUntilBothReloadsEndOrTwentySeconds) {
    enum class Outcome { Ok, Failed, Never };
    for (Outcome outcome : {Outcome::Ok, Outcome::Failed, Outcome::Never}) {
        // Each outcome gets a newly loaded lobby, so no resync state carries over from the one
        // before.
        OpenLobby();
        Run(1.0f);
        // A report of the connection without a loss before it does nothing.
        lobby->OnInternetConnectionChanged(true);
        EXPECT_FALSE(lobby->resyncRunning);
        // A resync needs a loss first and then a return; it starts on the return.
        lobby->OnInternetConnectionChanged(false);
        lobby->OnInternetConnectionChanged(true);
        EXPECT_TRUE(lobby->resyncRunning);
        EXPECT_TRUE(Tracker().IsPopupOpen(PopupType::LoadingScreen));
        // The player data store's reload: it ends on either outcome unless the backend never answers.
        store->reloadCompleted = outcome != Outcome::Never;
        // Frames pass before the second flag is set, so the lobby can see the player data's reload
        // end before that of the tournaments.
        Run(0.1f);
        tournaments->reloadCompleted = outcome != Outcome::Never;
        Run(0.1f);
        if (outcome == Outcome::Never) {
            EXPECT_TRUE(Tracker().IsPopupOpen(PopupType::LoadingScreen));
            // Brackets the limit: 0.1 + 0.1 + 19.0 is 19.2 s and the overlay still stands; one
            // more second makes 20.2 s and it must be gone.
            Run(19.0f);
            EXPECT_TRUE(Tracker().IsPopupOpen(PopupType::LoadingScreen));
            Run(1.0f);
        }
        EXPECT_FALSE(Tracker().IsPopupOpen(PopupType::LoadingScreen));
        EXPECT_FALSE(lobby->resyncRunning);
    }
}

TEST_F(LobbyVisit, AReturnDuringAResyncRunsItOnceMoreAfter) {
    Open();
    lobby->OnInternetConnectionChanged(false);
    lobby->OnInternetConnectionChanged(true);
    // A second loss and return while the first resync still runs starts nothing new; it is only
    // remembered, to be served afterwards.
    lobby->OnInternetConnectionChanged(false);
    lobby->OnInternetConnectionChanged(true);
    EXPECT_TRUE(lobby->resyncAgain);
    EXPECT_EQ(Tracker().OpenCount(PopupType::LoadingScreen), 1);
    store->reloadCompleted = true;
    Run(0.1f);
    tournaments->reloadCompleted = true;
    Run(0.1f);
    // The second resync has started its reloads again.
    EXPECT_FALSE(lobby->resyncAgain);
    // One resync passes straight into the next, so the loading screen stays up between them.
    EXPECT_TRUE(lobby->resyncRunning);
    EXPECT_TRUE(Tracker().IsPopupOpen(PopupType::LoadingScreen));
    // Both flags are set once more, as the second resync waits for reloads of its own.
    store->reloadCompleted = true;
    Run(0.1f);
    tournaments->reloadCompleted = true;
    Run(0.1f);
    EXPECT_FALSE(lobby->resyncRunning);
    EXPECT_FALSE(Tracker().IsPopupOpen(PopupType::LoadingScreen));
}

TEST_F(LobbyVisit, ACompletedRestoreLoadsTheNextScreenAfterTheLogo) {
    for (bool migration : {false, true}) {
        engine.screens().Register(CollectionsRoomManager::MIGRATION_SCREEN, [](engine::Screen&) {});
        OpenLobby();
        Run(1.0f);
        // Decides the target: with a migration pending the migration screen loads, otherwise the
        // lobby loads again.
        store->HasPendingMigration = migration;
        globals->onRecoverSuccessEvent.Raise();
        // After 1.5 s the lobby must still be the active screen; the migration case then has to
        // change within the next 0.2 s.
        Run(1.5f);
        EXPECT_EQ(engine.screens().ActiveScreenName(), kLobby);
        Run(0.1f);
        Run(0.1f);
        EXPECT_EQ(engine.screens().ActiveScreenName(), migration ? CollectionsRoomManager::MIGRATION_SCREEN : kLobby);
    }
}

// ---- Small popups ----

TEST_F(LobbyVisit, CommunitySurveyShowsFromItsLevelAndItsClickGoesInOrder) {
    PlayerCommunityPopupData& d = config->MutableGameplayData()->player_community_popup_data;
    d.survey_enabled = 1;
    d.survey_unlock_level = 5;
    d.active_survey_id = "s7";
    d.survey_reward_amount = 10;
    d.survey_reward_type = "Tickets";
    d.survey_button_link = "https://survey.example/?u=";
    // One level below the unlock level of 5, so the popup opens without its survey.
    store->level = 4;
    // The space and the # both need escaping in a link: a bare # would end the query and cut off
    // the 12.
    store->playerUsername = "Ann Lee#12";
    Open();
    Tap(engine.FindAny("CommunityButton"));
    engine.Step(kFrame);
    auto* popup = Open<PlayerCommunityPopupScript>("PlayerCommunityPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->SurveyShown());
    popup->Close();
    Run(1.0f);

    store->level = 5;
    // The button is set up again by hand, as the level changed while the lobby was already open.
    lobby->playerCommunityButton->Init();
    EXPECT_TRUE(lobby->playerCommunityButton->newSurveyAvailable);
    Tap(engine.FindAny("CommunityButton"));
    engine.Step(kFrame);
    popup = Open<PlayerCommunityPopupScript>("PlayerCommunityPopup");
    ASSERT_TRUE(popup->SurveyShown());
    EXPECT_EQ(popup->surveyRewardText->text, "Get 10");
    EXPECT_EQ(popup->surveyRewardIcon->sprite, popup->ticketsRewardSprite);
    std::vector<std::string> order;
    // Replaces the lobby's own handler, so it has to report the opened survey itself. The id list
    // must still be empty when it runs.
    popup->surveyButtonCallback = [&] {
        order.push_back("callback");
        EXPECT_TRUE(store->surveysData.opened_surveys_ids.empty());
        lobby->playerCommunityButton->OnSurveyOpened();
    };
    Tap(popup->object().FindDeep("SurveyButton"));
    EXPECT_EQ(order, std::vector<std::string>{"callback"});
    // Filled by OnSurveyOpened, and with the one id only, so a click records the survey a single
    // time.
    EXPECT_EQ(store->surveysData.opened_surveys_ids, std::vector<std::string>{"s7"});
    EXPECT_TRUE(store->openedSurveysSubmitPending);
    EXPECT_FALSE(popup->SurveyShown());
    // The key ends in the survey's id, so each survey keeps a mark of its own.
    EXPECT_EQ(stored.GetInt("last_survey_popup_opened_s7"), 1);
    // The link is followed by the escaped name: the space becomes %20 and the # becomes %23.
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://survey.example/?u=Ann%20Lee%2312"});
    EXPECT_EQ(AnalyticsEvents().back(), "survey_clicked");
    // The list reaches the next player sync.
    EXPECT_EQ(stored.GetString("openedSurveysIds"), "[\"s7\"]");
    popup->Close();
    Run(1.0f);
    // Opened anew, the popup must leave out the survey that has already been answered.
    Tap(engine.FindAny("CommunityButton"));
    engine.Step(kFrame);
    EXPECT_FALSE(Open<PlayerCommunityPopupScript>("PlayerCommunityPopup")->SurveyShown());
}

TEST_F(LobbyVisit, PagesOpenOnlyAsWebAddresses) {
    PlayerCommunityPopupData& d = config->MutableGameplayData()->player_community_popup_data;
    d.comment_button_link = "https://community.example/comments";
    // Not a web address, so its click below must leave the browser's list as it was.
    d.join_button_link = "file:///etc/passwd";
    Open();
    auto* popup = lobby->popupsManager->ShowPlayerCommunityPopup();
    engine.Step(kFrame);
    popup->OnCommentButtonClicked();
    popup->OnJoinButtonClicked();
    // Compares the whole list, so it checks both that the comment page opened once and that the
    // other link did not.
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://community.example/comments"});
}

TEST_F(LobbyVisit, UnusedMaterialsFlyTheirCoinsOnceAndLeave) {
    Open();
    lobby->popupsManager->ShowUnusedMaterialsPopup("collection_1", 3, 150);
    engine.Step(kFrame);
    auto* popup = Open<UnusedMaterialsPopupScript>("UnusedMaterialsPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->materialsCountText->text, "x3");
    EXPECT_EQ(popup->coinsCountText->text, "x150");
    const int coins = store->nCoins;
    popup->OnClaimButtonClicked();
    popup->OnClaimButtonClicked();
    EXPECT_EQ(store->nCoins, coins);  // the coins are in the wallet already
    // Ten icons after two claims: the second click sent no further coins flying.
    EXPECT_EQ(lobby->currenciesHudManager->IconsInFlight(CurrenciesHudManager::FLYING_COINS), 10);
    // At 0.9 s the popup is still open and at 1.1 s it is gone, so it leaves about a second after
    // the claim.
    Run(0.9f);
    EXPECT_TRUE(Tracker().IsPopupOpen(PopupType::UnusedMaterialsPopup));
    Run(0.2f);
    EXPECT_FALSE(Tracker().IsPopupOpen(PopupType::UnusedMaterialsPopup));
}

// A popup with a claim, a continue and a close, as the runner's player meets it.
class OfferPopup : public SmallPopup {
  protected:
    // Continue is added before Claim on purpose for the test below: picking the first button made
    // would give the wrong one. The close button comes from the base class.
    void Layout() override {
        AddButton("ContinueButton", "Continue", [] {});
        AddButton("ClaimButton", "Claim", [] {});
    }
};

TEST_F(LobbyVisit, TheRunnersPlayerTakesAPopupOnceItIsThereAndClaimsFirst) {
    Open();
    lobby->popupLayer->Instantiate(SmallPopup::Template<OfferPopup>("Offer"), "OfferPopup");
    // Made this frame, not started: a player has not seen it yet.
    EXPECT_EQ(RoundPlayer::DismissButton(*lobby), nullptr);
    // One step starts the popup, and from then on the runner's player may act on it.
    engine.Step(kFrame);
    engine::ScreenObject* button = RoundPlayer::DismissButton(*lobby);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->name, "ClaimButton");
    // A button that takes no taps is passed over, and so is a hidden one below, which gives the
    // order claim, continue, close.
    button->GetComponent<engine::Button>()->interactable = false;
    EXPECT_EQ(RoundPlayer::DismissButton(*lobby)->name, "ContinueButton");
    engine.FindAny("ContinueButton")->SetActive(false);
    EXPECT_EQ(RoundPlayer::DismissButton(*lobby)->name, "CloseButton");
}

// A version up to and including the fixed one requires the update, one above it but below the
// flexible one is offered it, and one at the flexible version or above gets no prompt.
TEST(AppUpdate, VersionsAgainstTheFixedAndFlexibleVersions) {
    using Prompt = InAppUpdateManager::Prompt;
    struct Case {
        const char* app;
        double fixedUpdate, flexibleUpdate;
        Prompt prompt;
    };
    // The number 1.10 is the same double as 1.1, so version "1.1" equals it and must update.
    // "1.4.2" counts as above 1.4 but below 1.5, and text that is no version, or empty, brings no
    // prompt.
    const Case cases[] = {{"1.4", 1.4, 1.6, Prompt::Required},   {"1.5", 1.4, 1.6, Prompt::Optional},
                          {"1.6", 1.4, 1.6, Prompt::None},       {"1.4.2", 1.4, 1.6, Prompt::Optional},
                          {"1.4.2", 1.4, 1.5, Prompt::Optional}, {"1.9", 2, 2, Prompt::Required},
                          {"1.1", 1.10, 1.2, Prompt::Required},  {"1.2", 1.10, 1.2, Prompt::None},
                          {"1.x", 1.4, 1.6, Prompt::None},       {"", 1.4, 1.6, Prompt::None}};
    for (const Case& c : cases)
        EXPECT_EQ(InAppUpdateManager::PromptFor(c.app, c.fixedUpdate, c.flexibleUpdate), c.prompt)
            << c.app << " " << c.fixedUpdate << " " << c.flexibleUpdate;
}

TEST_F(LobbyVisit, AnAnsweredUpdatePromptStaysAwayForTheRun) {
    records.gameplayData->android_in_app_update.flexible_update = 1.6;
    records.gameplayData->android_in_app_update.fixed_update = 1.4;
    // Hands the changed record to the config, which the SetUp had filled before these versions
    // were set.
    config->SetGameConfig(*records.gameplayData);
    stored.SetInt(InAppUpdateManager::KEY_IS_UPDATE, 1);
    engine::Engine& e = engine;
    auto* skipped = e.CreateObject("update")->AddComponent<InAppUpdateManager>();
    // Version 1.0 lies under the fixed 1.4 and would require the update, so None can only come
    // from the stored answer.
    skipped->currentVersion = "1.0";
    e.Step(kFrame);
    EXPECT_EQ(skipped->shown, InAppUpdateManager::Prompt::None);
    stored.SetInt(InAppUpdateManager::KEY_IS_UPDATE, 0);
    // A second object, because the first has already made its choice for this run.
    auto* check = e.CreateObject("update2")->AddComponent<InAppUpdateManager>();
    check->storePageUrl = "https://store.example/app";
    // Between 1.4 and 1.6, so the prompt is the optional one.
    check->currentVersion = "1.5";
    check->setupdate();
    ASSERT_EQ(check->shown, InAppUpdateManager::Prompt::Optional);
    check->UpdateNow();
    // Accepting stores the same mark that kept the first object silent, and opens the store page
    // once.
    EXPECT_EQ(stored.GetInt(InAppUpdateManager::KEY_IS_UPDATE), 1);
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://store.example/app"});
}

}  // namespace
