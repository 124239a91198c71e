// The welcome pack and the daily bundles: the cycle on the server clock, the draw, the lobby prompt, the
// older stored keys, the purchases through the central credit, the two popups and the lobby's panel.
#include <algorithm>
#include <deque>
#include <memory>
#include <variant>

#include "core/CurrenciesManager.h"
#include "core/GameServicesInitializer.h"
#include "core/GlobalVars.h"
#include "core/PendingChanges.h"
#include "core/PlayerSaveKeys.h"
#include "core/ServerTimeManager.h"
#include "core/StoreFixture.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/HeadlessAnalytics.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessPurchasing.h"
#include "platform/services.h"
#include "store/InAppPurchasingManager.h"
#include "store/SpecialSalesManager.h"
#include "store/StorePopups.h"

namespace {

// Also the tolerance of the countdown checks, which may lag the server clock by one frame.
constexpr float kOffersFrame = 1.0f / 60.0f;
using Sales = SpecialSalesManager;

// One welcome pack of 150 gems, 10000 coins and 200 tickets that lasts 7200 minutes, or five days,
// and five bundles whose contents grow with their id. Bundle 2 gives 40 gems, 1000 coins and 20
// tickets.
StoreData OffersStore() {
    StoreData s;
    s.welcome_packs.push_back({1, "Welcome pack", 150, 10000, 200, "welcome_1", "ios.welcome_1", 2.99, 7200, 70});
    const char* names[] = {"Coin Cruise", "Ticket Tour", "Starter Bundle", "Bundle Bonanza", "Gem Journey"};
    for (int id = 1; id <= 5; ++id)
        s.daily_bundles.push_back({id, names[id - 1], 20 * id, 1000, 10 * id, "daily_" + std::to_string(id),
                                   "ios.daily_" + std::to_string(id), 4.99, 50});
    // Two empty slots join the five bundles in the draw, and each cycle turns at 21:02 server
    // time.
    s.daily_bundles_extra = {2, "21:02", true};
    s.hasDailyBundlesExtra = true;
    return s;
}

// Reads a time in the server's format. ASSERT cannot be used in a function that returns a value,
// so unreadable text is reported as a failure and gives a default time.
engine::DateTime At(const char* text) {
    auto t = engine::formats::ParseDateTime(text, engine::formats::kServerTime);
    EXPECT_TRUE(t) << text;
    return t.value_or(engine::DateTime{});
}

// Runs the offers manager on headless services with a server clock and a bundle draw that the test
// controls. A test edits storeData and the player's stored sales data first, then calls StartAt,
// which is what creates the manager.
class Offers : public StoreFixture {
  protected:
    using HeadlessAnalyticsEvent = engine::HeadlessAnalytics::Event;

    void SetUp() override {
        StoreFixture::SetUp();
        device.SetPlatform("Android");
        engine::Services::Set<engine::Device>(&device);
        engine::Services::Set<engine::HttpClient>(&http);
        engine::Services::Set<engine::Analytics>(&analytics);
        engine::Services::Set<engine::Purchasing>(&shop);
        // Purchase reports are answered with success unless a test scripts something else.
        http.Script("savePurchaseInfo", engine::FakeReply::Text(R"({"status":200})"));
        GameServicesInitializer::isReady = true;
        Add<GlobalVars>("GlobalVars")->bingoGameEnv = BingoGameEnv::live;  // analytics on
        clock = Add<ServerTimeManager>("ServerTimeManager");
        wallet = Add<CurrenciesManager>("CurrenciesManager");
        purchasing = Add<InAppPurchasingManager>("InAppPurchasingManager");
        purchasing->storeData = storeData;
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // Start-up takes several frames, so the loop steps until the manager is ready, with a
        // limit that keeps a stuck start from hanging the test.
        for (int i = 0; i < 10 && !purchasing->isReady; ++i) engine.Step(kOffersFrame);
        ASSERT_TRUE(purchasing->IsInitialized());
    }
    void TearDown() override {
        // Needs a live purchasing manager, so a test that destroys it has to add another before it
        // ends.
        purchasing->object().Destroy();
        engine.Step(kOffersFrame);
        StoreFixture::TearDown();
    }

    // A run's start of the offers manager at that server time, drawing the scripted indices first.
    void StartAt(const char* now, std::deque<int> indices = {0}) {
        if (sales) {
            sales->object().Destroy();
            // A step of zero seconds lets the engine process the destruction without moving the
            // server clock.
            engine.Step(0);
        }
        // Copied again at each start, so a test's changes to storeData take effect with the next
        // StartAt and not before.
        purchasing->storeData = storeData;
        clock->serverTime = At(now);
        draws = std::move(indices);
        sales = Add<Sales>("SpecialSalesManager");
        // Installed before the first step, because the start-up may already draw a bundle.
        sales->drawIndex = [this](int size) {
            // One entry per draw, rejected draws included. An empty list therefore proves that
            // nothing was drawn.
            poolSizes.push_back(size);
            // Past the script, the indices in turn.
            const int index = draws.empty() ? static_cast<int>(poolSizes.size() - 1) % size : draws.front();
            if (!draws.empty()) draws.pop_front();
            return index;
        };
        // Zero-length steps let the manager start while the server time stays exactly where the
        // test put it.
        for (int i = 0; i < 4 && !sales->isReady; ++i) engine.Step(0);
        ASSERT_TRUE(sales->isReady);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kOffersFrame) engine.Step(kOffersFrame);
    }
    // A reference into the player's stored data: writing through it before StartAt sets up what an
    // earlier run left behind.
    UserRequest::DailyBundlesData& Daily() { return store->salesData.daily_bundles; }
    // The pointers lead into the recorded list, so use them before further events are added.
    std::vector<const HeadlessAnalyticsEvent*> Events(const std::string& name) const {
        std::vector<const HeadlessAnalyticsEvent*> found;
        for (const auto& e : analytics.events)
            if (e.name == name) found.push_back(&e);
        return found;
    }
    // Integers are turned into text so that both kinds of parameter compare alike, and a missing
    // parameter reads "(none)".
    static std::string Param(const HeadlessAnalyticsEvent& e, const std::string& name) {
        for (const auto& p : e.parameters)
            if (p.name == name) return p.isInteger ? std::to_string(p.integer) : p.text;
        return "(none)";
    }
    template <class T>
    T* MakePopup(const char* title) {
        engine::ScreenObject* o = canvas->Instantiate(SmallPopup::Template<T>(title, false), title);
        return o->GetComponent<T>();
    }
    static std::string TextOf(const engine::Weak<engine::Text>& t) { return t ? t->text : "(gone)"; }
    // Looks at the object's own flag and not at its parents, and counts null as hidden.
    static bool Shown(const engine::ScreenObject* o) { return o && o->activeSelf(); }
    template <class W>
    static bool Shown(const engine::Weak<W>& w) {
        // A weak reference to a screen object is checked directly, while a component has to be
        // asked for the object it sits on.
        if constexpr (std::is_same_v<W, engine::ScreenObject>) return Shown(w.get());
        else return w && Shown(w->objectPtr());
    }

    // The test's editable copy; the manager sees it only through StartAt or an explicit
    // assignment.
    StoreData storeData = OffersStore();
    engine::HeadlessDevice device;
    engine::FakeHttpClient http;
    engine::HeadlessAnalytics analytics;
    engine::HeadlessPurchasing shop;
    ServerTimeManager* clock = nullptr;
    CurrenciesManager* wallet = nullptr;
    InAppPurchasingManager* purchasing = nullptr;
    Sales* sales = nullptr;
    engine::ScreenObject* canvas = nullptr;
    std::deque<int> draws;
    std::vector<int> poolSizes;
};

// ---- The start ----

TEST_F(Offers, ANewPlayerGetsBothOffersWithTheirCountdowns) {
    // The pool is 1, 2, 3, 4, 5, -1, -1, so the indices 6 and 5 give the empty slot and index 2
    // gives bundle 3.
    StartAt("2024/05/10 10:00:00", {6, 5, 2});  // -1 and -1 rejected (the current id is -1), then 3
    EXPECT_TRUE(sales->IsWelcomePackAvailable());
    EXPECT_TRUE(sales->WelcomePackExpire());
    EXPECT_EQ(store->salesData.welcome_packs.start_time, "2024/05/10 10:00:00");
    // 7200 minutes after the start is five days later to the minute.
    EXPECT_EQ(sales->welcomePackLimitTime, At("2024/05/15 10:00:00"));
    EXPECT_EQ(sales->GetWelcomePackCountdownString(), "5d 00h 00m");

    // At 10:00 today's 21:02 has not come yet, so the running cycle is the one that began
    // yesterday. It has 11 h 2 min left, or 11 * 3600 + 120 = 39720 s.
    EXPECT_EQ(Daily().start_time, "2024/05/09 21:02:00");
    EXPECT_EQ(sales->dailyBundleResetTime, At("2024/05/10 21:02:00"));
    EXPECT_DOUBLE_EQ(sales->GetDailyBundleRemainingSeconds(), 39720);
    EXPECT_EQ(sales->GetDailyBundleCountdownString(), "11h 02m 00s");
    EXPECT_EQ(Daily().active_id, "3");
    EXPECT_EQ(sales->GetActiveDailyBundleName(), "Starter Bundle");
    EXPECT_TRUE(sales->IsDailyBundleAvailable());
    EXPECT_EQ(poolSizes, (std::vector<int>{7, 7, 7})) << "the five bundles and two empty slots";
    // Whatever the start wrote into the player's data is marked for submission, while the purchase
    // flags stay clear because nothing was bought.
    EXPECT_TRUE(sales->dataSubmitPending);
    EXPECT_TRUE(sales->welcomePackStartTimeSubmitPending);
    EXPECT_TRUE(sales->dailyBundleStartTimeSubmitPending);
    EXPECT_FALSE(sales->welcomePackPurchasedSubmitPending || sales->dailyBundlePurchasedSubmitPending);
    EXPECT_TRUE(sales->PopupAutoTriggerEnabled());
}

TEST_F(Offers, ACycleThatEndedYesterdayRestartsTodayAndDrawsAgain) {
    Daily().active_id = "2";
    // This cycle ended on the 9th at 21:02. The new one is dated today at 21:02, which puts the
    // reset 35 h 2 min away and the countdown at "1d 11h 02m".
    Daily().start_time = "2024/05/08 21:02:00";
    // Any readable purchase time closes the welcome pack for good, whatever its start time is.
    store->salesData.welcome_packs.purchase_time = "2024/05/01 12:00:00";
    StartAt("2024/05/10 10:00:00", {1, 3});  // 2 is the current one, then 4
    EXPECT_FALSE(sales->IsWelcomePackAvailable()) << "a bought pack is never offered again";
    EXPECT_EQ(Daily().start_time, "2024/05/10 21:02:00");
    EXPECT_EQ(sales->dailyBundleResetTime, At("2024/05/11 21:02:00"));
    EXPECT_EQ(sales->GetDailyBundleCountdownString(), "1d 11h 02m");
    EXPECT_EQ(Daily().active_id, "4");
    EXPECT_TRUE(sales->dailyBundleStartTimeSubmitPending);
}

TEST_F(Offers, APurchaseCountsOnlyInsideItsCycleAndNeverEndsTheCycle) {
    struct Case {
        const char* purchase;
        bool bought;
    };
    // Both ends of the cycle count as inside, and one second beyond either end does not. A date
    // written with dashes is read too, while text that is no time counts as no purchase.
    for (const Case c :
         {Case{"2024/05/09 21:02:00", true}, Case{"2024/05/10 21:02:00", true}, Case{"2024/05/09 21:01:59", false},
          Case{"2024/05/10 21:02:01", false}, Case{"2024-05-10 09:00:00", true}, Case{"yesterday", false}}) {
        // Set anew for each case, so that no case depends on what the one before it stored.
        Daily().active_id = "5";
        Daily().start_time = "2024/05/09 21:02:00";
        Daily().purchase_time = c.purchase;
        StartAt("2024/05/10 10:00:00");
        EXPECT_EQ(sales->dailyBundlePurchased, c.bought) << c.purchase;
        EXPECT_EQ(sales->IsDailyBundleAvailable(), !c.bought) << c.purchase;
        EXPECT_EQ(Daily().active_id, "5") << c.purchase << ": the cycle and its bundle stay";
        EXPECT_FALSE(sales->dailyBundleStartTimeSubmitPending) << c.purchase;
        // The stored cycle is still running in every case, so the start must keep its bundle and
        // not draw.
        EXPECT_TRUE(poolSizes.empty()) << c.purchase;
    }
}

TEST_F(Offers, TheDrawNeverRepeatsTheCurrentBundleNorFollowsIdZeroWithTheEmptySlot) {
    StartAt("2024/05/10 10:00:00");
    struct Case {
        const char* current;
        std::deque<int> indices;
        const char* drawn;
        bool emptySlot;
    };
    // The pool: 1, 2, 3, 4, 5, -1, -1.
    for (const Case& c : {Case{"3", {2, 2, 0}, "1", false}, Case{"-1", {5, 6, 4}, "5", false},
                          Case{"0", {6, 5, 1}, "2", false}, Case{"1", {5}, "-1", true}}) {
        // SetNextDailyBundle compares each drawn id with this one and draws again on a repeat.
        // With 3 current, index 2 gives 3 twice and is rejected twice, then index 0 gives bundle
        // 1.
        Daily().active_id = c.current;
        draws = c.indices;
        sales->SetNextDailyBundle();
        EXPECT_EQ(Daily().active_id, c.drawn) << "current " << c.current;
        // An empty script shows that each rejected index was really drawn and that the draw
        // stopped at the expected one.
        EXPECT_TRUE(draws.empty()) << "current " << c.current;
        // With bundle 1 current the empty slot is accepted. The cycle then runs with id -1 and
        // nothing for sale.
        EXPECT_EQ(sales->dailyBundleEmptySlotActive, c.emptySlot) << "current " << c.current;
        EXPECT_EQ(sales->IsDailyBundleAvailable(), !c.emptySlot) << "current " << c.current;
    }
    // No empty slots: the pool holds the five bundles only.
    storeData.daily_bundles_extra.extra_empty_slots_daily_bundles = 0;
    Daily().active_id = "2";
    StartAt("2024/05/10 10:00:00");
    EXPECT_EQ(sales->dailyBundleIds, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(Offers, TheLobbyPromptComesAtMostOnceAServerDay) {
    StartAt("2024/05/10 23:59:30");
    ASSERT_TRUE(sales->PopupAutoTriggerEnabled());
    sales->SetLobbyPopupActivated();
    EXPECT_FALSE(sales->PopupAutoTriggerEnabled());
    // The stored time is what a later start compares with the server date, so it has to be written
    // together with the prompt.
    EXPECT_EQ(Daily().popup_trigger_time, "2024/05/10 23:59:30");
    EXPECT_TRUE(sales->dailyBundlePopupTriggerSubmitPending && sales->dataSubmitPending);
    ASSERT_EQ(Events("daily_bundle_shown").size(), 1u);
    EXPECT_EQ(Param(*Events("daily_bundle_shown")[0], "bundle_id"),
              Sales::GetDailyBundleStringId(sales->GetDailyBundleId()));
    Run(60);  // across midnight in the same run
    // Passing midnight does not bring the prompt back while the manager lives; a start on the new
    // date does.
    EXPECT_FALSE(sales->PopupAutoTriggerEnabled());

    StartAt("2024/05/10 23:59:50");
    EXPECT_FALSE(sales->PopupAutoTriggerEnabled()) << "the same server day";
    StartAt("2024/05/11 00:00:10");
    EXPECT_TRUE(sales->PopupAutoTriggerEnabled()) << "the next server day";
}

TEST_F(Offers, OlderStoredKeysAreTakenOnceAndBadInputCountsAsEmpty) {
    // These settings hold the player's state under the older keys. The start moves them into the
    // stored sales data and removes the keys, so they cannot overwrite newer values later.
    settings.SetInt(Sales::SAVED_ACTIVE_DAILY_BUNDLE_ID, 4);
    settings.SetString(Sales::SAVED_DAILY_BUNDLE_START_TIME_KEY, "2024/05/09 08:00:00");
    settings.SetString(Sales::SAVED_DAILY_BUNDLE_PURCHASE_DATE_KEY, "2024/05/09 22:00:00");
    settings.SetString(Sales::SAVED_DAILY_BUNDLE_POPUP_TRIGGER_DATE_KEY, "2024/05/10 08:00:00");
    settings.SetString(Sales::SAVED_WELCOME_PACK_START_TIME_KEY, "2024/05/09 10:00:00");
    StartAt("2024/05/10 10:00:00");
    EXPECT_EQ(Daily().active_id, "4");
    EXPECT_EQ(Daily().start_time, "2024/05/09 08:00:00") << "the configured hour replaces the stored one, unwritten";
    // With the configured hour the cycle runs from the 9th at 21:02 and is still open. Had 08:00
    // been kept, it would have ended two hours before the start.
    EXPECT_EQ(sales->dailyBundleStartTime, At("2024/05/09 21:02:00"));
    // 22:00 on the 9th lies inside the cycle that began at 21:02.
    EXPECT_TRUE(sales->dailyBundlePurchased);
    EXPECT_FALSE(sales->PopupAutoTriggerEnabled());
    EXPECT_EQ(store->salesData.welcome_packs.start_time, "2024/05/09 10:00:00");
    // One of the pack's five days has passed since the stored start.
    EXPECT_EQ(sales->GetWelcomePackRemainingSeconds(), 4 * 86400);
    for (const char* key : {Sales::SAVED_ACTIVE_DAILY_BUNDLE_ID, Sales::SAVED_DAILY_BUNDLE_START_TIME_KEY,
                            Sales::SAVED_DAILY_BUNDLE_PURCHASE_DATE_KEY,
                            Sales::SAVED_DAILY_BUNDLE_POPUP_TRIGGER_DATE_KEY, Sales::SAVED_WELCOME_PACK_START_TIME_KEY})
        EXPECT_FALSE(settings.HasKey(key)) << key;

    // An id that is no number is drawn again; an unreadable time is empty; an unreadable hour is 21:02.
    Daily() = {"10/05/2024", "", "two", ""};
    storeData.daily_bundles_extra.start_time_daily_bundle = "9 o'clock";
    StartAt("2024/05/10 10:00:00", {0});
    EXPECT_EQ(Daily().active_id, "1");
    EXPECT_EQ(sales->dailyBundleStartHour, "21:02");
    EXPECT_EQ(Daily().start_time, "2024/05/09 21:02:00");
    // An hour with seconds is readable as well. The stored cycle then counts from 09:00 on the
    // 9th, has ended by 10:00 on the 10th, and restarts at 09:00 today.
    storeData.daily_bundles_extra.start_time_daily_bundle = "09:00:00";
    StartAt("2024/05/10 10:00:00");
    EXPECT_EQ(sales->dailyBundleStartTime, At("2024/05/10 09:00:00"));
}

TEST_F(Offers, MissingStoreRecordsMakeTheirOfferUnavailable) {
    storeData.welcome_packs.clear();
    storeData.daily_bundles.erase(storeData.daily_bundles.begin() + 2);  // bundle 3
    // The stored bundle is the one whose record was just removed, in a cycle that is still
    // running.
    Daily().active_id = "3";
    Daily().start_time = "2024/05/09 21:02:00";
    StartAt("2024/05/10 10:00:00");
    EXPECT_FALSE(sales->IsWelcomePackAvailable());
    EXPECT_FALSE(sales->IsDailyBundleAvailable());
    EXPECT_EQ(sales->ActiveDailyBundleRecord(), nullptr);
    EXPECT_TRUE(sales->dailyBundleCountdownRunning) << "the cycle goes on to the next bundle";
    draws = {0};
    // The next draw picks from the records that remain, so the offer comes back without a restart.
    sales->SetNextDailyBundle();
    EXPECT_TRUE(sales->IsDailyBundleAvailable()) << "bundle 1 has its record";

    // Without the extra settings there is no hour to turn the cycle at, so the daily offer is off
    // as a whole: no bundle, no prompt and no countdown.
    storeData.hasDailyBundlesExtra = false;
    StartAt("2024/05/10 10:00:00");
    EXPECT_FALSE(sales->dailyBundleAvailable);
    EXPECT_FALSE(sales->PopupAutoTriggerEnabled());
    EXPECT_FALSE(sales->dailyBundleCountdownRunning);

    // Without a purchasing manager the start-up does not wait for one.
    purchasing->object().Destroy();
    sales->object().Destroy();
    engine.Step(0);
    sales = Add<Sales>("SpecialSalesManager");
    // If the manager waited for a purchasing manager here, the four steps would run out with
    // isReady still false.
    for (int i = 0; i < 4 && !sales->isReady; ++i) engine.Step(0);
    EXPECT_TRUE(sales->isReady);
    EXPECT_FALSE(sales->IsWelcomePackAvailable() || sales->IsDailyBundleAvailable());
    purchasing = Add<InAppPurchasingManager>("InAppPurchasingManager");  // the teardown's
}

TEST_F(Offers, ANeverExpiringWelcomePackHasNoCountdown) {
    // A duration of -1 means no end: the pack is for sale, no countdown runs and no start time is
    // stored.
    storeData.welcome_packs[0].duration = -1;
    StartAt("2024/05/10 10:00:00");
    EXPECT_TRUE(sales->IsWelcomePackAvailable());
    EXPECT_FALSE(sales->WelcomePackExpire());
    EXPECT_FALSE(sales->welcomePackCountdownRunning);
    EXPECT_TRUE(store->salesData.welcome_packs.start_time.empty());
}

TEST(OfferCountdown, DaysFromAboveOneDayElseHoursMinutesSeconds) {
    // From 86401 s the text shows days, hours and minutes and leaves out the seconds: 90061 s is
    // "1d 01h 01m". Fractions are cut off, so 0.5 s reads as zero, and a negative rest is shown as
    // zero too.
    for (auto [seconds, text] :
         {std::pair{3725.0, "1h 02m 05s"}, std::pair{90061.0, "1d 01h 01m"}, std::pair{86400.0, "0h 00m 00s"},
          std::pair{86401.0, "1d 00h 00m"}, std::pair{0.5, "0h 00m 00s"}, std::pair{-3.0, "0h 00m 00s"}})
        EXPECT_EQ(Sales::GetCountdownString(seconds), text) << seconds;
}

// ---- Countdowns and the cycle change ----

TEST_F(Offers, AnHourOfFramesKeepsBothCountdownsOnTheServerClock) {
    StartAt("2024/05/10 10:00:00");
    // 216000 frames, enough for a small error in each step to add up visibly.
    for (int frame = 0; frame < 3600 * 60; ++frame) engine.Step(kOffersFrame);
    const engine::DateTime now = clock->serverTime;
    EXPECT_NEAR((now - At("2024/05/10 10:00:00")).TotalSeconds(), 3600, 1);
    // Compared with the clock's own reading and not with an ideal hour, so rounding in the clock
    // itself does not count against the countdown.
    EXPECT_NEAR(sales->GetWelcomePackRemainingSeconds(), (sales->welcomePackLimitTime - now).TotalSeconds(),
                kOffersFrame);
    EXPECT_NEAR(sales->GetDailyBundleRemainingSeconds(), (sales->dailyBundleResetTime - now).TotalSeconds(),
                kOffersFrame);
}

TEST_F(Offers, TheCycleChangeDrawsANewBundleAndTellsThePopupAndThePanel) {
    Daily().active_id = "1";
    Daily().start_time = "2024/05/09 21:02:00";
    Daily().purchase_time = "2024/05/10 09:00:00";
    // One second before the reset. The stored cycle still runs, so the scripted index 1 is left
    // for the change and gives bundle 2.
    StartAt("2024/05/10 21:01:59", {1});
    ASSERT_TRUE(sales->dailyBundlePurchased);
    std::vector<std::string> told;
    // Each listener notes the active id at the time of its call. That shows the order: expired is
    // told while bundle 1 is still active, changed once bundle 2 is drawn.
    sales->SetDailyBundleExpiredListener([&] { told.push_back("expired " + Daily().active_id); });
    sales->SetOnOffersStateChangedListener([&] { told.push_back("changed " + Daily().active_id); });
    Run(2);
    EXPECT_EQ(told, (std::vector<std::string>{"expired 1", "changed 2"}));
    EXPECT_FALSE(sales->dailyBundlePurchased);
    EXPECT_TRUE(sales->IsDailyBundleAvailable());
    EXPECT_EQ(Daily().start_time, "2024/05/10 21:02:00");
    // The purchase time stays stored. It lies before 21:02, outside the new cycle, and so no
    // longer marks the bundle as bought.
    EXPECT_EQ(Daily().purchase_time, "2024/05/10 09:00:00");
    EXPECT_NEAR(sales->GetDailyBundleRemainingSeconds(), 86400 - 1, 1);

    // The welcome pack's end.
    told.clear();
    sales->SetWelcomePackExpiredListener([&] { told.push_back("welcome expired"); });
    // Cleared so that the daily turn below adds no "expired" entry to the list.
    sales->dailyBundleExpiredListener = nullptr;
    // Jumping the clock to the pack's limit passes the daily reset as well, so both endings fall
    // into the next frames.
    clock->serverTime = sales->welcomePackLimitTime;
    Run(0.1);
    EXPECT_FALSE(sales->IsWelcomePackAvailable());
    // Five days on, the daily cycle has turned too.
    EXPECT_EQ(told, (std::vector<std::string>{"welcome expired", "changed 2", "changed 3"}));
}

// ---- Purchases ----

TEST_F(Offers, APaidBundleIsCreditedOnceAndRecordedWhileItIsStillTheActiveOne) {
    Daily().active_id = "2";
    Daily().start_time = "2024/05/09 21:02:00";
    StartAt("2024/05/10 10:00:00");
    const int coins = store->nCoins, tickets = store->nBingoTickets, gems = store->nGems;
    // Started directly at the purchasing manager without a popup, so both the credit and the
    // offer's mark have to come from there.
    purchasing->BeginStorePurchase("daily_2", "ios.daily_2", nullptr);
    Run(0.1);
    EXPECT_EQ(store->nCoins, coins + 1000);
    EXPECT_EQ(store->nBingoTickets, tickets + 20);
    EXPECT_EQ(store->nGems, gems + 40);
    EXPECT_TRUE(sales->dailyBundlePurchased);
    EXPECT_EQ(Daily().purchase_time, "2024/05/10 10:00:00");
    EXPECT_TRUE(sales->dailyBundlePurchasedSubmitPending && sales->dataSubmitPending);

    // Bought while the cycle changed to bundle 4: the new bundle stays for sale.
    sales->ResetDailyBundle();
    Daily().active_id = "4";
    // Cleared by hand, so that the check below shows whether the second purchase sets it again.
    sales->dailyBundlePurchasedSubmitPending = false;
    purchasing->BeginStorePurchase("daily_2", "ios.daily_2", nullptr);
    Run(0.1);
    // The delivered product is daily_2 while bundle 4 is active, so the purchase must not mark the
    // active bundle.
    EXPECT_FALSE(sales->dailyBundlePurchased);
    EXPECT_FALSE(sales->dailyBundlePurchasedSubmitPending);

    purchasing->BeginStorePurchase("welcome_1", "ios.welcome_1", nullptr);
    Run(0.1);
    EXPECT_FALSE(sales->IsWelcomePackAvailable());
    EXPECT_EQ(store->salesData.welcome_packs.purchase_time, "2024/05/10 10:00:00");
    EXPECT_TRUE(sales->welcomePackPurchasedSubmitPending);
}

// A kill right after the credit must not leave the pack paid and still on sale, nor its report unsent:
// the offer's mark, the wallet and the queued report are in the credit's own save.
TEST_F(Offers, APaidOffersMarkAndReportAreInTheCreditsSave) {
    StartAt("2024/05/10 10:00:00");
    // The report cannot be delivered and therefore has to be found in the saved queue.
    http.Script("savePurchaseInfo", engine::FakeReply::ConnectionError());
    const int gems = store->nGems;
    bool checked = false;
    // The checks run inside the completion callback and look at what was saved by then. Checking
    // after the purchase would also accept a save made too late.
    purchasing->SetPurchaseCompletedListener([&] {
        checked = true;
        const auto& saved = settings.Saved();
        // A missing key or a value of another type gives an empty string, in which none of the
        // searched texts can be found.
        auto text = [&](const char* key) {
            auto it = saved.find(key);
            return it != saved.end() && std::holds_alternative<std::string>(it->second)
                       ? std::get<std::string>(it->second)
                       : std::string();
        };
        EXPECT_NE(text("specialSalesData").find("2024/05/10 10:00:00"), std::string::npos);
        EXPECT_NE(text(PlayerSaveKeys::KEY_SYNC_PENDING_CHANGES).find("welcome_1"), std::string::npos);
        EXPECT_NE(text(PlayerSaveKeys::KEY_SYNC_PENDING_CHANGES).find(PendingFlagNames::SALES_WP_PURCHASED),
                  std::string::npos);
        auto gemsSaved = saved.find("nGems");
        ASSERT_NE(gemsSaved, saved.end());
        EXPECT_EQ(std::get<int>(gemsSaved->second), store->nGems);
    });
    purchasing->BeginStorePurchase("welcome_1", "ios.welcome_1", nullptr);
    Run(0.1);
    // Without this the test would pass if the callback were never called.
    EXPECT_TRUE(checked);
    EXPECT_GT(store->nGems, gems);
}

// The pack is paid while the offers have not started; the app is killed before they do. The next start
// marks it bought: it is not offered again.
TEST_F(Offers, AnOfferPaidBeforeTheOffersStartIsRecordedOnceTheyAreReady) {
    // A recognisable id, used after the restart to prove that the stored copy was read back.
    store->playerID = "P1";
    purchasing->BeginStorePurchase("welcome_1", "ios.welcome_1", nullptr);
    Run(0.1);
    // No offers manager exists yet, so the purchase credits the wallet but cannot mark the pack.
    ASSERT_TRUE(store->salesData.welcome_packs.purchase_time.empty());
    const int gems = store->nGems;
    // Destroying both managers stands for the kill: what the new ones know has to come from the
    // saved settings.
    purchasing->object().Destroy();
    store->object().Destroy();
    engine.Step(0);
    store = Add<MasterDataSaver>("MasterDataSaver");
    engine.Step(kOffersFrame);  // reads the stored copy
    ASSERT_EQ(store->playerID, "P1");
    EXPECT_EQ(store->nGems, gems);
    purchasing = Add<InAppPurchasingManager>("InAppPurchasingManager");
    purchasing->storeData = storeData;
    for (int i = 0; i < 10 && !purchasing->isReady; ++i) engine.Step(kOffersFrame);
    // The offers start here for the first time, and the waiting purchase is recorded once they are
    // ready.
    StartAt("2024/05/10 10:00:00");
    engine.Step(kOffersFrame);
    EXPECT_FALSE(sales->IsWelcomePackAvailable());
    EXPECT_EQ(store->salesData.welcome_packs.purchase_time, "2024/05/10 10:00:00");
    EXPECT_TRUE(sales->welcomePackPurchasedSubmitPending);
    EXPECT_EQ(store->nGems, gems) << "credited once";
    engine.Step(kOffersFrame);
    // The queue has to be empty in memory and in the saved settings, or the next start would
    // record the purchase again.
    EXPECT_TRUE(store->pendingChanges.Entries(InAppPurchasingManager::OFFERS_TO_RECORD_QUEUE).empty());
    EXPECT_EQ(settings.GetString(PlayerSaveKeys::KEY_SYNC_PENDING_CHANGES).find("welcome_pack"), std::string::npos);
}

// ---- The popups ----

TEST(OfferPopupAmounts, TheEarlierAmountRoundsHalvesToEven) {
    struct Case {
        int amount, discount;
        const char* text;
    };
    // The earlier amount is amount / (1 + discount / 100). 1000 at 50 gives 666.67, shown as 667.
    // Halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4, 0.5 becomes 0 and 187.5
    // becomes 188.
    for (const Case c :
         {Case{1000, 50, "x667"}, Case{5, 100, "x2"}, Case{7, 100, "x4"}, Case{1, 100, "x0"}, Case{300, 60, "x188"}})
        EXPECT_EQ(OfferPopupScript::PreviousAmountText(c.amount, c.discount), c.text) << c.amount << " " << c.discount;
}

TEST_F(Offers, TheDailyPopupShowsTheBundleInItsLooks) {
    storeData.daily_bundles[1] = {2, "Ticket Tour", 0, 0, 1000, "daily_2", "ios.daily_2", 4.99, 50};  // tickets only
    Daily().active_id = "2";
    Daily().start_time = "2024/05/09 21:02:00";
    StartAt("2024/05/10 10:00:00");
    auto* popup = MakePopup<DailyBundlePopupScript>("Daily bundle");
    popup->Init();
    EXPECT_EQ(TextOf(popup->titleText), "TICKET TOUR");
    // A currency with an amount of zero has its whole panel hidden.
    EXPECT_FALSE(Shown(popup->coinsPanel));
    EXPECT_FALSE(Shown(popup->gemsPanel));
    ASSERT_TRUE(Shown(popup->ticketsPanel));
    EXPECT_EQ(TextOf(popup->currentTicketsAmountText), "x1000");
    EXPECT_EQ(TextOf(popup->previousTicketsAmountText), "x667");
    EXPECT_EQ(TextOf(popup->discountText), "50%");
    // The price comes from the shop and not from the 4.99 of the store record.
    EXPECT_EQ(TextOf(popup->bundleCostText), "Only $0.99");
    EXPECT_EQ(TextOf(popup->panelText), "Offer ends in: 11h 02m 00s");
    // The header, border and icon are chosen for the bundle named "Ticket Tour".
    EXPECT_EQ(popup->popupHeaderImage->color, popup->ticketTourPopupColor);
    EXPECT_EQ(popup->popupBorderImage->color, popup->ticketTourPopupColor);
    EXPECT_EQ(popup->popupIconImage->sprite, popup->ticketTourIcon);

    // The line changes once a second; the end of the cycle disables the buy button.
    clock->serverTime = At("2024/05/10 21:02:00") - engine::TimeSpan::FromSeconds(1.5);
    // Of the 1.5 s left, 0.4 s remain after this run. The text already reads zero, but the cycle
    // has not ended yet.
    Run(1.1);
    EXPECT_EQ(TextOf(popup->panelText), "Offer ends in: 0h 00m 00s");
    EXPECT_FALSE(popup->timerActive) << "it stops within the last second";
    // Runs past 21:02, where the expiry reaches the popup and locks its button.
    Run(1);
    EXPECT_FALSE(popup->buyButton->interactable);
    EXPECT_EQ(TextOf(popup->panelText), "Offer ends in: 0h 00m 00s");
    popup->object().Destroy();
    engine.Step(0);
    EXPECT_FALSE(sales->dailyBundleExpiredListener) << "the popup takes its listener with it";
}

TEST_F(Offers, TheWelcomePopupShowsTheWasPriceOnlyWithADiscount) {
    struct Case {
        int discount;
        int duration;
        bool badge, was, timer;
    };
    for (const Case c :
         {Case{0, 7200, false, false, true}, Case{50, 7200, true, true, true}, Case{50, -1, true, true, false}}) {
        storeData.welcome_packs[0].discount = c.discount;
        storeData.welcome_packs[0].duration = c.duration;
        // Clears the start stored by the case before, so that each case begins as a new player
        // with the full five days.
        store->salesData.welcome_packs = {};
        StartAt("2024/05/10 10:00:00");
        auto* popup = MakePopup<WelcomePackPopupScript>("Welcome pack");
        popup->Init();
        EXPECT_EQ(TextOf(popup->titleText), "WELCOME PACK");
        EXPECT_EQ(TextOf(popup->currentCoinsAmountText), "x10000");
        EXPECT_FALSE(Shown(popup->previousCoinsAmountText));
        EXPECT_EQ(TextOf(popup->bundleCostText), "$0.99");
        EXPECT_EQ(Shown(popup->discountPanel), c.badge) << c.discount;
        EXPECT_EQ(Shown(popup->previousCostText), c.was) << c.discount;
        if (c.was) {
            EXPECT_EQ(TextOf(popup->previousCostText), "$1.99");
        }
        EXPECT_EQ(Shown(popup->panelText), c.timer) << c.duration;
        if (c.timer) {
            EXPECT_EQ(TextOf(popup->panelText), "Offer ends in: 5d 00h 00m");
        }
        // The popup has to go before the next StartAt replaces the manager it was opened on.
        popup->object().Destroy();
        engine.Step(0);
    }
}

TEST_F(Offers, ABoughtBundleIsShownArrivingThenThePopupLeavesAndTheConfirmationFollows) {
    Daily().active_id = "3";
    Daily().start_time = "2024/05/09 21:02:00";
    StartAt("2024/05/10 10:00:00");
    auto* popup = MakePopup<DailyBundlePopupScript>("Daily bundle");
    popup->Init();
    std::vector<std::pair<std::string, double>> flow;
    // Each callback stores its label with the engine time, so that both the order and the gaps can
    // be checked.
    auto note = [&](const char* what) { return [&flow, what, this] { flow.push_back({what, engine.time()}); }; };
    popup->SetPurchaseFlowCallbacks(note("started"), note("finished"), note("confirmed"));
    bool exited = false;
    popup->exitCallback = [&] { exited = true; };
    Run(0.5);
    const int coins = store->nCoins;
    const double tapped = engine.time();
    popup->OnBuyButtonClicked();
    // Had the second tap been taken, there would be two press events below.
    popup->OnBuyButtonClicked();  // a second tap while it runs starts nothing
    ASSERT_EQ(Events("pf1_press_card_product").size(), 1u);
    EXPECT_EQ(Param(*Events("pf1_press_card_product")[0], "product_id"), "daily_3");
    Run(0.2);
    EXPECT_EQ(shop.purchasesStarted, 0) << "the store is asked 0.25 s after the tap";
    Run(0.1);
    EXPECT_EQ(shop.purchasesStarted, 1);
    EXPECT_EQ(store->nCoins, coins + 1000) << "credited once, by the purchasing manager";
    EXPECT_TRUE(sales->dailyBundlePurchased);
    // Bundle 3 holds 1000 coins, 10 * 3 = 30 tickets and 20 * 3 = 60 gems, and each currency is
    // reported once.
    for (auto [event, amount] :
         {std::pair{"earned_coins", "1000"}, std::pair{"earned_tickets", "30"}, std::pair{"earned_gems", "60"}}) {
        ASSERT_EQ(Events(event).size(), 1u) << event;
        EXPECT_EQ(Param(*Events(event)[0], "source"), "daily_bundle") << event;
        EXPECT_EQ(Param(*Events(event)[0], "amount"), amount) << event;
    }
    ASSERT_EQ(Events("pf4_purchased_item_added").size(), 1u);
    // The credit is already made, but the popup stays open while the amounts are shown arriving.
    EXPECT_FALSE(exited);
    Run(1.5);
    EXPECT_TRUE(exited);
    ASSERT_EQ(flow.size(), 3u);
    EXPECT_EQ(flow[0].first, "started");
    EXPECT_NEAR(flow[0].second, tapped, 1e-6);
    EXPECT_EQ(flow[1].first, "finished");
    EXPECT_EQ(flow[2].first, "confirmed");
    // The confirmation waits 0.75 s after the finish, give or take two frames.
    EXPECT_NEAR(flow[2].second - flow[1].second, 0.75, 2 * kOffersFrame);
    EXPECT_EQ(store->nCoins, coins + 1000);
}

TEST_F(Offers, ARefusedPurchaseOnlyHidesTheOverlay) {
    // The shop uses the outcomes in order, so the first tap is cancelled and the second one
    // succeeds.
    shop.settings.outcomes = {"cancel", "success"};
    StartAt("2024/05/10 10:00:00");
    auto* popup = MakePopup<WelcomePackPopupScript>("Welcome pack");
    popup->Init();
    std::vector<std::string> flow;
    popup->SetPurchaseFlowCallbacks([&] { flow.push_back("started"); }, [&] { flow.push_back("finished"); },
                                    [&] { flow.push_back("confirmed"); });
    Run(0.5);
    const int coins = store->nCoins;
    popup->OnBuyButtonClicked();
    Run(1.5);
    // A refusal still reports the finish, which lets the caller lift its overlay, but sends no
    // confirmation.
    EXPECT_EQ(flow, (std::vector<std::string>{"started", "finished"}));
    EXPECT_EQ(store->nCoins, coins);
    EXPECT_TRUE(sales->IsWelcomePackAvailable());
    EXPECT_FALSE(popup->IsExiting());
    EXPECT_TRUE(Events("earned_coins").empty());
    popup->OnBuyButtonClicked();  // the buy button works again
    Run(1.5);
    EXPECT_EQ(store->nCoins, coins + 10000);
    EXPECT_FALSE(sales->IsWelcomePackAvailable());
    EXPECT_EQ(Param(*Events("earned_coins")[0], "source"), "welcome_pack");
}

TEST_F(Offers, APendingPurchaseCreditedWhileItsPopupIsOpenClosesItAndIsNeverSoldAgain) {
    shop.settings.outcomes = {"pending", "success"};
    // The shop delivers three seconds after the order, long after the popup has stopped waiting
    // for it.
    shop.settings.purchaseDelaySeconds = 3;
    StartAt("2024/05/10 10:00:00");
    auto* popup = MakePopup<WelcomePackPopupScript>("Welcome pack");
    popup->Init();
    // The popup is destroyed during the test, so after the delivery it may be reached only through
    // this handle.
    const engine::Weak<WelcomePackPopupScript> alive(popup);
    bool exited = false;
    popup->exitCallback = [&] { exited = true; };
    Run(0.5);
    const int gems = store->nGems;
    popup->OnBuyButtonClicked();
    Run(1);
    EXPECT_FALSE(popup->PurchaseRunning()) << "the store took the order; the popup stops waiting";
    EXPECT_FALSE(exited);
    EXPECT_EQ(store->nGems, gems);
    // Four seconds after the tap, which covers the 0.25 s wait and the three seconds of delivery.
    Run(3);
    EXPECT_EQ(store->nGems, gems + 150);
    EXPECT_TRUE(sales->WelcomePackPurchased());
    EXPECT_TRUE(exited) << "what was just credited is not offered any more";
    EXPECT_FALSE(alive) << "the closed popup is gone, so its Buy cannot be tapped again";
    EXPECT_EQ(shop.purchasesStarted, 1);
    // A popup opened on a pack already bought sells nothing and goes.
    auto* again = MakePopup<WelcomePackPopupScript>("Welcome pack");
    again->Init();
    EXPECT_FALSE(again->buyButton->interactable);
    // Calls the handler directly, past the disabled button, so the handler itself has to refuse.
    again->OnBuyButtonClicked();
    Run(1);
    EXPECT_EQ(shop.purchasesStarted, 1);
    EXPECT_EQ(store->nGems, gems + 150);
    // One report for one credit: neither the pending answer nor the second popup sent another.
    EXPECT_EQ(http.CountSent("savePurchaseInfo"), 1);
}

TEST_F(Offers, ADailyBundleBoughtElsewhereClosesItsPopupButANewCyclesBundleStaysForSale) {
    Daily().active_id = "3";
    Daily().start_time = "2024/05/09 21:02:00";
    StartAt("2024/05/10 10:00:00");
    auto* popup = MakePopup<DailyBundlePopupScript>("Daily bundle");
    popup->Init();
    bool exited = false;
    popup->exitCallback = [&] { exited = true; };
    Run(0.5);
    // Called straight on the offers manager, so the popup has to notice a purchase it did not
    // start.
    sales->OnDailyBundleBought(3);  // a delivery that came while the popup was open
    Run(0.1);
    EXPECT_TRUE(exited);
    popup->OnBuyButtonClicked();
    // Longer than the 0.25 s between a tap and the store request, so an order started by that tap
    // would show up in the count.
    Run(1);
    EXPECT_EQ(shop.purchasesStarted, 0);
}

TEST_F(Offers, WhileTheStoreIsDownTheOfferPopupsSaySoAndFillInOnceItIsUp) {
    StartAt("2024/05/10 10:00:00");
    // A store that failed at the start.
    purchasing->object().Destroy();
    engine.Step(0);
    shop.settings.initialization = "fail";
    purchasing = Add<InAppPurchasingManager>("InAppPurchasingManager");
    purchasing->storeData = storeData;
    Run(0.2);
    ASSERT_TRUE(purchasing->StoreUnavailable());
    // Taken before the popup opens, so that the attempt made by its Init can be told from the
    // earlier ones.
    const int attempts = static_cast<int>(std::count(shop.calls.begin(), shop.calls.end(), "initialize"));
    shop.settings.initialization = "ok";
    auto* popup = MakePopup<WelcomePackPopupScript>("Welcome pack");
    popup->Init();
    EXPECT_EQ(TextOf(popup->bundleCostText), "Store unavailable");
    EXPECT_FALSE(popup->buyButton->interactable);
    // No frame has run since Init, so the popup itself asked the store to start again, and did so
    // once.
    EXPECT_EQ(std::count(shop.calls.begin(), shop.calls.end(), "initialize"), attempts + 1);
    Run(0.2);
    // The same popup fills in its price and unlocks its button when the store answers, without a
    // second Init.
    EXPECT_EQ(TextOf(popup->bundleCostText), "$0.99");
    EXPECT_TRUE(popup->buyButton->interactable);
    const int gems = store->nGems;
    popup->OnBuyButtonClicked();
    Run(1);
    EXPECT_EQ(store->nGems, gems + 150);
}

// ---- The panel ----

TEST_F(Offers, ThePanelWearsTheBundlesPicturesAndFollowsTheOffers) {
    Daily().active_id = "2";
    Daily().start_time = "2024/05/09 21:02:00";
    StartAt("2024/05/10 10:00:00");
    engine::ScreenObject* root = engine::MakeObject(canvas, "SpecialOffersPanel", {0, 0}, {280, 340});
    engine::Button* welcome = nullptr;
    engine::Button* daily = nullptr;
    // Build creates both buttons and hands them back through the two pointers. The callbacks are
    // set before Init.
    SpecialOffersPanelScript* panel = SpecialOffersPanelScript::Build(*root, &welcome, &daily);
    int dailyTaps = 0, welcomeTaps = 0;
    panel->SetDailyBundleButtonCallback([&] { ++dailyTaps; });
    panel->SetWelcomePackButtonCallback([&] { ++welcomeTaps; });
    panel->Init();
    ASSERT_TRUE(welcome->object().activeSelf() && daily->object().activeSelf());
    EXPECT_EQ(daily->object().GetComponent<engine::Image>()->sprite, panel->ticketTourNormalButtonSprite);
    EXPECT_EQ(panel->dailyBundlePressedSprite, panel->ticketTourPressedButtonSprite);
    EXPECT_EQ(TextOf(panel->dailyBundleCountdownText), "11h 02m 00s");
    EXPECT_EQ(TextOf(panel->welcomePackCountdownText), "5d 00h 00m");
    Run(2);
    // Two seconds less than 11h 02m 00s, so the panel follows the countdown on its own.
    EXPECT_EQ(TextOf(panel->dailyBundleCountdownText), "11h 01m 58s");

    panel->OnDailyBundleButtonClicked();
    EXPECT_EQ(dailyTaps, 1);
    ASSERT_EQ(Events("daily_bundle_popup_open").size(), 1u);
    // The id is made of the bundle's name in lower case with underscores and the price of its
    // store record.
    EXPECT_EQ(Param(*Events("daily_bundle_popup_open")[0], "bundle_id"), "ticket_tour_4.99");

    // A purchase hides its offer at once; a hidden offer's button does nothing.
    sales->SetDailyBundlePurchased();
    sales->SetWelcomePackPurchased();
    EXPECT_FALSE(daily->object().activeSelf());
    EXPECT_FALSE(welcome->object().activeSelf());
    // The handlers are called directly and must check the offer themselves, since hiding a button
    // does not stop such a call.
    panel->OnDailyBundleButtonClicked();
    panel->OnWelcomePackButtonClicked();
    EXPECT_EQ(dailyTaps, 1);
    EXPECT_EQ(welcomeTaps, 0);

    root->Destroy();
    engine.Step(0);
    // The offers manager outlives the panel. A listener left behind would call into a destroyed
    // object at the next change.
    EXPECT_FALSE(sales->stateChangedListener);
}

}  // namespace
