/*
 * Drives the store screen from opening to payout in a headless engine: tabs, cards, gem prices,
 * real-money packs, rewarded videos and the hourly bonus. SetUp registers the headless services,
 * fills the player and server records and then adds the managers; Open builds a screen over them,
 * and Run passes frames so that delayed answers arrive. Tests act through the tab and card
 * handlers and read back the player's store, the texts, the analytics events and the recorded
 * currency flights. Run moves the server clock along with the engine, but an hour of bonus time is
 * skipped through the device clock.
 */
#include "core/CurrenciesManager.h"
#include "core/GameConfig.h"
#include "core/GameServicesInitializer.h"
#include "core/GlobalVars.h"
#include "core/ServerDataDownloader.h"
#include "core/StoreFixture.h"
#include "engagement/HourlyBonusManager.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessAds.h"
#include "platform/headless/HeadlessAnalytics.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessPurchasing.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "store/InAppPurchasingManager.h"
#include "store/RewardedAdsManager.h"
#include "store/RewardedVideosManager.h"
#include "store/StoreCards.h"
#include "store/StoreScreenManager.h"

using namespace std::chrono;

namespace {

// Delayed steps land on whole frames of about 16.7 ms, so the checks on their times allow 0.02 s
// or more.
constexpr float kStoreFrame = 1.0f / 60.0f;
using Video = RewardedVideosManager::RewardedVideo;

// A HUD that draws nothing and keeps ticket, coin and gem additions in call order, so that a test
// can tell how many flights a credit caused and when. XP and refresh calls are dropped and can't
// disturb the count.
class StoreRecordingDisplay : public CurrenciesDisplay {
  public:
    struct Flight {
        // 't' for tickets, 'c' for coins, 'g' for gems, as passed to Note.
        char kind;
        int amount;
        // Engine time in seconds, on the same scale as the times the purchase callbacks note.
        double at;
    };
    std::vector<Flight> flights;
    void AddTickets(int amount, int, engine::Vec2) override { Note('t', amount); }
    void AddCoins(int amount, int, engine::Vec2) override { Note('c', amount); }
    void AddGems(int amount, int, engine::Vec2) override { Note('g', amount); }
    void AddXP(int, int, engine::Vec2) override {}
    void UpdateTicketsHud(bool) override {}
    void UpdateCoinsHud() override {}
    void UpdateGemsHud() override {}

  private:
    void Note(char kind, int amount) { flights.push_back({kind, amount, engine::Engine::Current().time()}); }
};

// The store over a player at level 3 with 20 gems, the sample-like store record, free coins (2 a day,
// 500 each) and free tickets (2 a day, 10 each) on a 09:00 cycle, and a 60-minute bonus of 5 tickets.
class StoreScreen : public StoreFixture {
  protected:
    // The order matters: the services are registered and the records filled before the first
    // frames run, because the managers do their start-up work from them. A test that needs other
    // start-up conditions has to change the settings and add a new manager, as the failed-store
    // test does.
    void SetUp() override {
        StoreFixture::SetUp();
        device.SetPlatform("Android");
        engine::Services::Set<engine::Device>(&device);
        engine::Services::Set<engine::Purchasing>(&shop);
        engine::Services::Set<engine::Ads>(&ads);
        engine::Services::Set<engine::Analytics>(&analytics);
        Add<GlobalVars>("GlobalVars")->bingoGameEnv = BingoGameEnv::live;
        GameServicesInitializer::isReady = true;
        store->level = 3;
        store->nGems = 20;
        StoreData s;
        // The prices 2.5 and 3.5 are halves on purpose: one rounds down to 2 gems and the other up
        // to 4, which the buying test relies on.
        s.tickets = {{11, "tickets_a", "Tickets 1", 20, 2.5, "most_popular"},
                     {12, "tickets_b", "Tickets 2", 110, 3.5, "best_value"},
                     {13, "tickets_c", "Tickets 3", 240, 30, ""}};
        s.coins = {{21, "coins_a", "Coins 1", 1000, 4, "one_time_only"}};
        for (int i = 1; i <= 3; ++i)
            s.gems.push_back({i, "Gems " + std::to_string(i), 100 * i, 0.99, "gems_pack_" + std::to_string(i),
                              "ios_gems_" + std::to_string(i), i == 2 ? "best_value" : ""});
        // The store record has a fourth pack that the purchasing service does not sell.
        shop.settings.catalogue.emplace();
        // Runs while the record holds three packs, so the service sells just those. Moving the
        // fourth pack above this loop would put it in the catalogue and make its card appear.
        for (const GemsItem& g : s.gems)
            shop.settings.catalogue->push_back({g.android_id, "$0.99", "0.99", "USD", true});
        s.gems.push_back({4, "Gems 4", 900, 4.99, "gems_pack_unknown", "", ""});
        purchasing = Add<InAppPurchasingManager>("InAppPurchasingManager");
        purchasing->storeData = s;
        downloader = Add<ServerDataDownloader>("ServerDataDownloader");
        // The screen's ticket cards follow this copy: a test that adds items here alone sees them
        // on the cards.
        downloader->storeData = s;
        AdsData coins;
        coins.enabled = 1;
        // Payers get no free coins, so the card must go once a purchase makes the player a payer.
        // The tickets below start as a copy of these settings and switch this back on.
        coins.available_for_payer_user = 0;
        coins.ads_limit = 2;
        coins.ads_start_time = "09:00";
        coins.ads_coins_reward = 500;
        AdsData tickets = coins;
        tickets.available_for_payer_user = 1;
        tickets.ads_coins_reward = 0;
        tickets.ads_tickets_reward = 10;
        downloader->free_coins_rewvideo = coins;
        downloader->free_tickets_rewvideo = tickets;
        downloader->dataLoadCompleted = true;
        GameplayData gameplay;
        gameplay.hourly_bonus_time = 60;
        gameplay.hourly_bonus_reward = 5;
        Add<GameConfig>("GameConfig")->SetGameConfig(gameplay);
        wallet = Add<CurrenciesManager>("CurrenciesManager");
        display = Add<StoreRecordingDisplay>("Hud");
        // Without this the wallet would not report to the recording display, and its list of
        // flights would stay empty.
        wallet->SetCurrenciesHud(display);
        Add<RewardedAdsManager>("RewardedAdsManager");
        videos = Add<RewardedVideosManager>("RewardedVideosManager");
        // Reads the member at each call, so both Run and a direct assignment to now move the
        // server time. The manager gets whole seconds, rounded down.
        videos->serverTime = [this] { return floor<seconds>(now); };
        bonus = Add<HourlyBonusManager>("HourlyBonusManager");
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // Gives the purchasing service and the first video load the frames they need to answer.
        // The assertions after it stop a test early if either is not ready.
        Run(0.2f);
        ASSERT_TRUE(purchasing->IsInitialized());
        ASSERT_TRUE(videos->IsRewardedVideoLoaded(Video::FreeCoins));
    }
    // Destroys whichever manager the member points to, so a test that removes the first one must
    // store its replacement there. The frame after it runs while the base fixture still has its
    // engine.
    void TearDown() override {
        purchasing->object().Destroy();
        engine.Step(kStoreFrame);
        StoreFixture::TearDown();
    }
    // Steps whole frames until the span has passed. The small margin keeps rounding in the summed
    // frame times from adding one frame too many.
    void Run(float seconds) {
        const double end = engine.time() + seconds;
        while (engine.time() < end - 1e-6) {
            // The cast cuts 16.67 ms to 16, so the server clock runs slightly slower than the
            // engine: 60 frames move it by 960 ms. Tests that need an exact server time assign now
            // themselves.
            now += milliseconds{static_cast<int>(kStoreFrame * 1000)};
            engine.Step(kStoreFrame);
        }
    }
    // Returns before any frame has run, so a caller can check the screen as Init left it. The
    // screen hangs under the canvas and stays until it is destroyed.
    StoreScreenManager* Open(int tab) {
        engine::ScreenObject* o = canvas->Instantiate(SmallPopup::Template<StoreScreenManager>("Store"), "StoreScreen");
        auto* screen = o->GetComponent<StoreScreenManager>();
        screen->Init(tab);
        return screen;
    }
    // Gives a readable marker for a text that is absent or already destroyed, so that a comparison
    // fails with a message instead of a crash.
    static std::string TextOf(const engine::Weak<engine::Text>& text) { return text ? text->text : "<none>"; }
    // The index is not checked, so it must be below the number of cards. A card without an item
    // still has its place in the list and is merely inactive.
    static StoreItemCardScript* Card(const std::vector<engine::Weak<StoreItemCardScript>>& cards, int i) {
        return cards[static_cast<std::size_t>(i)].get();
    }
    std::vector<std::string> Events() const { return analytics.EventNames(); }

    // The service registry gets the addresses of these four objects, so they are members that last
    // for the whole test rather than locals of SetUp.
    engine::HeadlessDevice device;
    engine::HeadlessPurchasing shop;
    engine::HeadlessAds ads;
    engine::HeadlessAnalytics analytics;
    // One hour into the 09:00 cycle, which leaves 23 hours until the next one.
    sys_time<milliseconds> now = sys_days{year{2026} / 3 / 10} + hours{10};
    InAppPurchasingManager* purchasing = nullptr;
    ServerDataDownloader* downloader = nullptr;
    CurrenciesManager* wallet = nullptr;
    StoreRecordingDisplay* display = nullptr;
    RewardedVideosManager* videos = nullptr;
    HourlyBonusManager* bonus = nullptr;
    engine::ScreenObject* canvas = nullptr;
};

// Tab numbers outside 1 to 3 fall back to tickets, as 0 and 7 show. A visit is reported on opening
// and on a real change of tab, not on a click for the tab already shown.
TEST_F(StoreScreen, EachOpeningAndEachNewTabIsOneVisit) {
    struct Case {
        int asked, shown;
        const char* event;
    };
    for (Case c : {Case{3, 3, "pf0_visit_gems_tab"}, Case{2, 2, "pf0_visit_coins_tab"},
                   Case{0, 1, "pf0_visit_tickets_tab"}, Case{7, 1, "pf0_visit_tickets_tab"}}) {
        // Cleared before each opening, so that the comparison sees the events of that opening
        // alone.
        analytics.events.clear();
        StoreScreenManager* screen = Open(c.asked);
        EXPECT_EQ(screen->SELECTED_TAB, c.shown) << c.asked;
        EXPECT_EQ(Events(), std::vector<std::string>{c.event}) << c.asked;
        EXPECT_TRUE(screen->ticketsPanel->activeSelf() == (c.shown == 1) &&
                    screen->coinsPanel->activeSelf() == (c.shown == 2) &&
                    screen->gemsPanel->activeSelf() == (c.shown == 3))
            << c.asked;
        // The old screen is removed and given some frames to go before the next case opens
        // another.
        screen->object().Destroy();
        Run(0.1f);
    }
    StoreScreenManager* screen = Open(1);
    analytics.events.clear();
    screen->ticketsTabToggle->OnPointerClick({});  // the tab shown: stays, no visit
    EXPECT_TRUE(screen->ticketsTabToggle->isOn());
    screen->coinsTabToggle->OnPointerClick({});
    screen->OnCurrencyHudClicked(2);  // already there
    EXPECT_EQ(Events(), std::vector<std::string>{"pf0_visit_coins_tab"});
    EXPECT_FALSE(screen->ticketsTabToggle->isOn());
    EXPECT_EQ(screen->SELECTED_TAB, StoreScreenManager::COINS_TAB);
}

// Ticket and coin cards show the record's price unrounded, 2.5 here, although buying charges whole
// gems. Gem cards take their price text from the purchasing service, so a pack it does not list
// stays hidden.
TEST_F(StoreScreen, CardsShowTheirPricesBadgesAndOnlyPacksTheServiceKnows) {
    StoreScreenManager* screen = Open(1);
    EXPECT_EQ(TextOf(Card(screen->ticketsItemCards, 0)->itemCostText), "2.5");
    EXPECT_EQ(TextOf(Card(screen->ticketsItemCards, 2)->itemCostText), "30");
    EXPECT_EQ(TextOf(Card(screen->ticketsItemCards, 1)->itemAmountText), "x110");
    EXPECT_EQ(TextOf(Card(screen->ticketsItemCards, 0)->bannerText), "Most Popular");
    EXPECT_EQ(TextOf(Card(screen->coinsItemCards, 0)->bannerText), "One Time Offer!");
    // An empty banner key hides the banner image instead of showing an empty one.
    EXPECT_FALSE(Card(screen->ticketsItemCards, 2)->bannerImage->activeSelf());
    EXPECT_FALSE(Card(screen->ticketsItemCards, 3)->object().activeSelf());  // no fourth pack
    EXPECT_EQ(TextOf(Card(screen->gemsItemsCards, 1)->itemCostText), "$0.99");
    EXPECT_EQ(TextOf(Card(screen->gemsItemsCards, 1)->bannerText), "Best Value");
    EXPECT_TRUE(Card(screen->gemsItemsCards, 2)->object().activeSelf());
    EXPECT_FALSE(Card(screen->gemsItemsCards, 3)->object().activeSelf());
}

TEST_F(StoreScreen, AStoreThatFailedToStartIsAskedAgainAndTheGemsTabSaysSoMeanwhile) {
    purchasing->object().Destroy();
    engine.Step(kStoreFrame);
    // Set before the new manager is added, since its start-up attempt reads this setting during
    // the frames that follow.
    shop.settings.initialization = "fail";
    purchasing = Add<InAppPurchasingManager>("InAppPurchasingManager");
    purchasing->storeData = downloader->storeData;
    Run(0.2f);
    ASSERT_TRUE(purchasing->StoreUnavailable());
    shop.settings.initialization = "ok";  // the connection is back
    // Opening the screen is what triggers the new attempt. No frame has passed yet, so the message
    // still shows and the cards are hidden; the answer arrives within the next 0.2 s and swaps
    // them.
    StoreScreenManager* screen = Open(3);
    ASSERT_TRUE(screen->storeUnavailableText);
    EXPECT_TRUE(screen->storeUnavailableText->object().activeSelf());
    EXPECT_EQ(screen->storeUnavailableText->text, "Store unavailable");
    EXPECT_FALSE(Card(screen->gemsItemsCards, 0)->object().activeSelf());
    Run(0.2f);
    EXPECT_FALSE(screen->storeUnavailableText->object().activeSelf());
    EXPECT_TRUE(Card(screen->gemsItemsCards, 0)->object().activeSelf());
    EXPECT_EQ(TextOf(Card(screen->gemsItemsCards, 0)->itemCostText), "$0.99");
}

TEST_F(StoreScreen, MoreItemsThanCardsFillTheCardsAndSaySo) {
    // Old log lines are dropped so that the search at the end can match this opening alone.
    engine::Log::ClearRecent();
    // Three items from SetUp and five more make eight for six cards. The last card, index 5, then
    // holds the third added item, with id 100 + 2 = 102.
    for (int i = 0; i < 5; ++i) downloader->storeData->tickets.push_back({100 + i, "", "More", 1, 1, ""});
    StoreScreenManager* screen = Open(1);
    ASSERT_EQ(screen->ticketsItemCards.size(), 6u);
    EXPECT_EQ(Card(screen->ticketsItemCards, 5)->itemId, 102);
    EXPECT_TRUE(engine::Log::Contains("8 Tickets items for 6 cards"));
}

// A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, so 0.5 costs nothing. A negative
// price becomes 0 and can't pay gems out.
TEST_F(StoreScreen, GemPricesRoundHalvesToEven) {
    for (auto [gems, price] : {std::pair{2.5, 2}, std::pair{3.5, 4}, std::pair{0.5, 0}, std::pair{1.5, 2},
                               std::pair{2.4, 2}, std::pair{30.0, 30}, std::pair{-1.0, 0}}) {
        EXPECT_EQ(StoreScreenManager::RoundGemsPrice(gems), price) << gems;
    }
}

TEST_F(StoreScreen, ExactlyEnoughGemsBuysAndOneShortOpensTheGemsTab) {
    StoreScreenManager* screen = Open(1);
    // Below the listed 2.5 but equal to the rounded price, so the purchase goes through and leaves
    // 0. Comparing the unrounded price would refuse it.
    store->nGems = 2;
    const int tickets = store->nBingoTickets;
    screen->OnItemBuyButtonClicked(0, 11, "Tickets");  // 2.5 gems cost 2
    EXPECT_EQ(store->nGems, 0);
    EXPECT_EQ(store->nBingoTickets, tickets + 20);
    EXPECT_EQ(screen->productName, "Tickets 1");
    // One short of the rounded 4: no gems are taken, no tickets are given, and the player is led
    // to the gems tab, which counts as a visit.
    store->nGems = 3;
    analytics.events.clear();
    screen->OnItemBuyButtonClicked(1, 12, "tickets");  // 3.5 gems cost 4
    EXPECT_EQ(store->nGems, 3);
    EXPECT_EQ(store->nBingoTickets, tickets + 20);
    EXPECT_EQ(screen->SELECTED_TAB, StoreScreenManager::GEMS_TAB);
    EXPECT_TRUE(screen->gemsTabToggle->isOn());
    EXPECT_EQ(Events(), std::vector<std::string>{"pf0_visit_gems_tab"});
}

TEST_F(StoreScreen, AGemPackIsCreditedOnceAndShownInTime) {
    StoreScreenManager* screen = Open(3);
    std::vector<std::pair<std::string, double>> steps;
    // Makes a callback that records its label with the engine time. The list is held by reference
    // and must outlive the screen's use of these callbacks.
    auto note = [&](const char* what) {
        return [&steps, what] { steps.push_back({what, engine::Engine::Current().time()}); };
    };
    screen->SetStorePurchaseStartedCallback(note("started"));
    screen->SetStorePurchaseFinishedCallback(note("finished"));
    screen->SetStorePurchaseConfirmedCallback(note("confirmed"));
    const int gems = store->nGems;
    const double t0 = engine.time();
    Card(screen->gemsItemsCards, 1)->OnBuyButtonClicked();
    Run(0.2f);
    EXPECT_TRUE(shop.calls.empty() || shop.calls.back() == "initialize");  // the store waits 0.25 s
    Run(2.0f);
    EXPECT_EQ(store->nGems, gems + 200);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].first, "started");
    EXPECT_NEAR(steps[0].second, t0, 1e-6);
    // The answer itself leaves no time stamp, so it is worked back from the finished callback. A
    // change to that half second shifts the checks below as well.
    const double result = steps[1].second - 0.5;
    EXPECT_NEAR(result - t0, 0.25, 0.05);
    ASSERT_EQ(display->flights.size(), 1u);
    EXPECT_EQ(display->flights[0].amount, 200);
    EXPECT_NEAR(display->flights[0].at - result, 0.75, 0.02);
    EXPECT_EQ(steps[2].first, "confirmed");
    EXPECT_NEAR(steps[2].second - result, 1.3, 0.02);

    // A failed one finishes at once and credits nothing.
    shop.settings.outcomes = {"cancel"};
    steps.clear();
    Card(screen->gemsItemsCards, 0)->OnBuyButtonClicked();
    Run(1.5f);
    EXPECT_EQ(store->nGems, gems + 200);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].first, "finished");
    // With the purchase cancelled, finishing comes with the store's answer, 0.25 s after the
    // start, without the extra half second, and the confirmed callback is not among the steps.
    EXPECT_NEAR(steps[1].second - steps[0].second, 0.25, 0.05);
}

TEST_F(StoreScreen, FreeCoinsByVideoUntilTheLimitThenBackAfterTheCycle) {
    StoreScreenManager* screen = Open(2);
    RewardedVideoStoreCardScript* card = screen->rewardedVideoCardScript.get();
    ASSERT_TRUE(card->object().activeSelf());
    EXPECT_EQ(TextOf(card->countText), "0/2");
    const int coins = store->nCoins;
    for (int i = 0; i < 2; ++i) {
        analytics.events.clear();
        card->OnWatchButtonClicked();
        Run(0.3f);
        // Each watched video reports both events, the one for its kind first.
        EXPECT_EQ(Events(), (std::vector<std::string>{"reward_video_coins", "reward_video"}));
    }
    EXPECT_EQ(store->nCoins, coins + 1000);
    EXPECT_TRUE(card->cooldownActive);
    EXPECT_FALSE(card->button->interactable);
    // The server clock has moved by less than a second: 0.8 s of frames are 48 steps of 16 ms, or
    // 768 ms. Rounded down it is still 10:00:00, so the text is exact.
    EXPECT_EQ(TextOf(card->cooldownText), "23h 00m 00s");  // to 09:00 tomorrow
    card->OnWatchButtonClicked();                          // nothing left: nothing shown
    Run(0.3f);
    EXPECT_EQ(store->nCoins, coins + 1000);
    // The next cycle begins at 09:00: within about a second the card offers videos again.
    now = sys_days{year{2026} / 3 / 11} + hours{9} + seconds{1};
    Run(2.1f);
    EXPECT_FALSE(card->cooldownActive);
    EXPECT_EQ(TextOf(card->countText), "0/2");
    EXPECT_TRUE(card->button->interactable);
}

// The first click uses the video loaded during SetUp. Loading is made to fail before that click,
// so no video replaces it and the second click finds none. Neither click pays coins or uses up one
// of the day's views.
TEST_F(StoreScreen, AVideoThatIsNotReadySaysSoAndPaysNothing) {
    ads.settings.showOutcome = "refuse";
    StoreScreenManager* screen = Open(2);
    RewardedVideoStoreCardScript* card = screen->rewardedVideoCardScript.get();
    const int coins = store->nCoins;
    ads.settings.loadSucceeds = false;
    card->OnWatchButtonClicked();  // closed early: no coins, and the next video never loads
    Run(0.3f);
    card->OnWatchButtonClicked();
    EXPECT_EQ(store->nCoins, coins);
    engine::ScreenObject* banner = screen->object().FindDeep("message banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Find("Banner/Text")->GetComponent<engine::Text>()->text, "Video not available");
    EXPECT_EQ(store->rewardedVideosCountData.freeCoins, 0);
}

TEST_F(StoreScreen, APayerForWhomFreeCoinsAreGoneLosesTheCardAfterThePurchase) {
    StoreScreenManager* screen = Open(3);
    // The card is active although the gems tab is open: the check reads the card's own flag, not
    // whether its panel is shown.
    ASSERT_TRUE(screen->rewardedVideoCardScript->object().activeSelf());
    Card(screen->gemsItemsCards, 0)->OnBuyButtonClicked();
    Run(0.5f);
    ASSERT_TRUE(store->payer);
    EXPECT_FALSE(screen->rewardedVideoCardScript->object().activeSelf());
}

TEST_F(StoreScreen, TheHourlyBonusIsCollectedOnceWhenDueAndOffersTicketVideosAfter) {
    StoreScreenManager* screen = Open(1);
    HourlyBonusCardScript* card = screen->hourlyBonusCard.get();
    EXPECT_FALSE(card->claimButton->interactable);
    // The video button must not be offered while the bonus can be collected.
    EXPECT_FALSE(card->rewardedVideoButton->object().activeSelf() && card->collectable);
    EXPECT_EQ(TextOf(card->itemAmountText), "x5");
    EXPECT_EQ(TextOf(card->bottomText), "59m 59s");
    // The bonus is made due through the device clock; now stays where it is, so the daily video
    // cycles are not touched. RefreshCountDown then makes the manager take the new time into
    // account.
    device.Advance(3600);
    bonus->RefreshCountDown();
    Run(1.1f);
    // The card changes in stages: after 1.1 s the video button is gone, and by 1.8 s the claim
    // button can be pressed.
    EXPECT_FALSE(card->rewardedVideoButton->object().activeSelf());
    Run(0.7f);
    ASSERT_TRUE(card->claimButton->interactable);
    card->SetCollectable();  // again: nothing changes
    EXPECT_TRUE(card->claimButton->interactable);
    // Two clicks and a late claim from the screen must pay the 5 tickets once. Claiming has to end
    // the collectable state at the first click, not some frames later.
    const int tickets = store->nBingoTickets;
    card->OnClaimButtonClicked();
    card->OnClaimButtonClicked();
    screen->OnHourlyBonusClaimed();  // a stale second claim
    EXPECT_EQ(store->nBingoTickets, tickets + 5);
    EXPECT_FALSE(card->claimButton->interactable);
    EXPECT_TRUE(card->rewardedVideoButton->object().activeSelf());
    Run(1.1f);
    EXPECT_EQ(TextOf(card->bottomText), "59m 58s");

    // Free tickets by video: paid once per show, counted after the tickets.
    analytics.events.clear();
    card->OnRewardedVideoButtonClicked();
    Run(0.3f);
    // The 5 from the bonus and 10 from the video make 15.
    EXPECT_EQ(store->nBingoTickets, tickets + 15);
    EXPECT_EQ(store->rewardedVideosCountData.freeTickets, 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"reward_video_tickets", "reward_video"}));
    card->OnRewardedVideoButtonClicked();
    Run(0.3f);
    EXPECT_FALSE(card->rewardedVideoButton->object().activeSelf());  // the day's two are used
}

// The animation works on a copy of the button's content, so the card keeps showing 30 while the
// copy shows the deduction.
TEST_F(StoreScreen, APaidPriceLeavesTheButtonInRed) {
    StoreScreenManager* screen = Open(1);
    StoreItemCardScript* card = Card(screen->ticketsItemCards, 2);
    card->AnimateButton();
    engine::ScreenObject* copy = card->button->object().Find("content (paid)");
    ASSERT_NE(copy, nullptr);
    const auto* text = copy->Find("text")->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "-30");
    EXPECT_EQ(text->color, StoreItemCardScript::DEDUCTION_COLOR);
    EXPECT_EQ(TextOf(card->itemCostText), "30");
    // The samples fall at 0.7 s, 0.8 s and 1.25 s after the start: the text blinks off, comes back
    // and ends hidden, having moved down by more than 100. The copy must still exist at the last
    // sample, since its text is read there.
    Run(0.7f);
    EXPECT_FALSE(text->object().activeSelf());
    Run(0.1f);
    EXPECT_TRUE(text->object().activeSelf());
    Run(0.45f);
    EXPECT_FALSE(text->object().activeSelf());
    EXPECT_LT(text->object().rect.anchoredPosition.y, -100);
}

}  // namespace
