/*
 * Drives the purchasing manager against a headless store, a scripted HTTP client and recorded
 * analytics, and checks what the player receives, what the backend is told and what the store
 * still holds open. A test starts the game, buys through the manager or hands it a delivery
 * directly, then steps the engine so that delayed answers and requests arrive. The player's
 * record, the settings, the HTTP log and the ledger file outlive a start, while the store service
 * and the manager are replaced. That is how the tests show that a payment is credited once across
 * restarts. Expected balances build on the 50 gems given in SetUp.
 */
#include "store/InAppPurchasingManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/CurrenciesManager.h"
#include "core/GameServicesInitializer.h"
#include "core/GlobalVars.h"
#include "core/PlayerSaveKeys.h"
#include "core/StoreFixture.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/HeadlessAnalytics.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessLocale.h"
#include "platform/headless/HeadlessPurchasing.h"
#include "platform/services.h"

namespace {

constexpr float kPurchaseFrame = 1.0f / 60.0f;

// The records the balances are worked out from. In a gem record the third value is the gems
// credited; in the daily bundle 20, 8000 and 30 are gems, coins and tickets. Changing an amount
// here changes the sums in the tests below.
StoreData SampleStore() {
    StoreData s;
    s.gems.push_back({1, "Gems 1", 60, 0.99, "gems_pack_quorrin_1", "ios.gems_1", ""});
    s.gems.push_back({2, "Gems 2", 300, 1234.5, "gems_pack_quorrin_2", "ios.gems_2", ""});
    // The daily bundle shares the id of the gem pack below: it comes later in the search and wins.
    s.gems.push_back({3, "Gems 3", 650, 9.99, "shared_id", "ios.shared", ""});
    s.bundles.push_back({1, "Starter", 100, 5000, 100, 0, 5, "bundle_starter", "ios.bundle", ""});
    s.daily_bundles.push_back({1, "coin_cruise_4.99", 20, 8000, 30, "shared_id", "ios.shared", 4.9, 50});
    s.tickets.push_back({1, "tickets_pack_1", "Tickets 1", 20, 10, ""});
    s.coins.push_back({1, "coins_pack_1", "Coins 1", 1000, 10, ""});
    return s;
}

// One run of the purchasing side: the store, the manager, and the player's record in `settings`.
class Purchases : public StoreFixture {
  protected:
    // Leaves the game just short of its start: services registered and the backend set to accept
    // reports, but no store service or manager yet. A test can still change the platform, the
    // scripted replies or the store's settings before it calls Start.
    void SetUp() override {
        StoreFixture::SetUp();
        // The test's name and the random seed go into the file name, so tests do not read one
        // another's transactions. A leftover file from an earlier run with the same seed is
        // removed below.
        ledger = (std::filesystem::temp_directory_path() /
                  ("bingo-purchases-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json"))
                     .string();
        std::filesystem::remove(ledger);
        device.SetPlatform("Android");
        engine::Services::Set<engine::Device>(&device);
        engine::Services::Set<engine::HttpClient>(&http);
        engine::Services::Set<engine::Analytics>(&analytics);
        http.Script("savePurchaseInfo", engine::FakeReply::Text(R"({"status":200})"));
        GameServicesInitializer::isReady = true;
        Add<GlobalVars>("GlobalVars")->bingoGameEnv = BingoGameEnv::live;  // analytics on
        store->playerID = "P1";
        store->nGems = 50;
    }
    void TearDown() override {
        // The manager goes first and a frame runs before the store service is released, so the
        // manager is not left working with a store that is gone.
        if (manager) manager->object().Destroy();
        engine.Step(kPurchaseFrame);
        shop.reset();
        std::filesystem::remove(ledger);
        StoreFixture::TearDown();
    }

    // A start of the game: a new store service on the same ledger, a new manager.
    void Start(engine::HeadlessPurchasingSettings s = {}) {
        // Assigning the new service below destroys the old one, so the old manager is destroyed
        // and given a frame first. Balances, saved settings and sent requests are left as they
        // are, which lets a test compare them before and after a restart.
        if (manager) {
            manager->object().Destroy();
            engine.Step(kPurchaseFrame);
        }
        // Overrides whatever path the caller's settings carry, so that each start in a test reads
        // the same ledger.
        s.ledgerPath = ledger;
        shop = std::make_unique<engine::HeadlessPurchasing>(s);
        engine::Services::Set<engine::Purchasing>(shop.get());
        manager = Add<InAppPurchasingManager>("InAppPurchasingManager");
        // The records are in place before the frames below run, in which the store answers and
        // open transactions are delivered.
        manager->storeData = SampleStore();
        Run(0.1f);
    }
    // Time moves only through these steps; no real waiting is involved. Run(0.1f) is about six
    // frames.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kPurchaseFrame) engine.Step(kPurchaseFrame);
    }
    // A purchase as a screen starts it; the answers land in `answers`.
    void Buy(const std::string& id) {
        // The second id is simply "ios." plus the first and does not match the records, where
        // gems_pack_quorrin_1 goes with ios.gems_1. That is enough on Android; the iOS test passes
        // the real pair itself.
        manager->BeginStorePurchase(id, "ios." + id,
                                    [this](bool ok, const std::string& item, const engine::PurchaseEvent* event) {
                                        // A failed purchase may come without an event, which
                                        // leaves the transaction text empty.
                                        answers.push_back({ok, item, event ? event->transactionId : std::string()});
                                    });
    }
    // Counts requests sent since the test began, across restarts, including those answered with an
    // error.
    int Reports() const { return http.CountSent("savePurchaseInfo"); }
    bool Sent(const std::string& event) const {
        const auto names = analytics.EventNames();
        return std::find(names.begin(), names.end(), event) != names.end();
    }

    struct Answer {
        bool ok;
        std::string item;
        std::string transaction;
    };
    // File that carries open transactions from one store service to the next.
    std::string ledger;
    engine::HeadlessDevice device;
    engine::FakeHttpClient http;
    engine::HeadlessAnalytics analytics;
    // Services holds a plain pointer to this object, so Start registers the new one as soon as it
    // is made.
    std::unique_ptr<engine::HeadlessPurchasing> shop;
    // Not owned here: the manager is removed by destroying its engine object. Null until the first
    // Start.
    InAppPurchasingManager* manager = nullptr;
    std::vector<Answer> answers;
};

// ---- The report and the prices ----

TEST(PurchaseReport, SendsTheEightFieldsTheBackendSpeaks) {
    InAppPurchasingManager::PurchaseSubmitData data;
    // 0 stands for Android; the iOS test below expects 1.
    data.type = 0;
    data.transactionId = "T-1";
    data.packName = "Gems 1";
    data.iapPack = "gems_pack_quorrin_1";
    data.localizedPrice = "$4.90";
    data.gemsAmount = 60;
    // Set although the expected fields hold no coins: the comparison would fail if the amount
    // leaked into the report.
    data.coinsAmount = 5;
    // The price is sent as text with two decimals, a point and comma-grouped thousands, rounded
    // where needed: 1234567.891 becomes 1,234,567.89.
    for (auto [price, text] : {std::pair{4.9, "4.90"}, std::pair{1234.5, "1,234.50"}, std::pair{4.99, "4.99"},
                               std::pair{0.0, "0.00"}, std::pair{1234567.891, "1,234,567.89"}}) {
        data.price = price;
        const engine::FormFields fields = InAppPurchasingManager::ReportFields("P1", data);
        const engine::FormFields expected = {{"playerID", "P1"},
                                             {"type", "0"},
                                             {"transactionId", "T-1"},
                                             {"packName", "Gems 1"},
                                             {"iapPack", "gems_pack_quorrin_1"},
                                             {"price", text},
                                             {"localizedPrice", "$4.90"},
                                             {"gems", "60"}};
        EXPECT_EQ(fields, expected) << price;
    }
}

// The price is divided by what the discount leaves, and the whole part gets a .99 ending: 4.99 at
// 0.5 gives 9.98, then 9.99. At 0.7 the sum is 3.00 / 0.3 = 10, then 10.99. With binary doubles, 1
// - 0.7f is slightly more than 0.3, the quotient falls just under 10 and the result would be 9.99.
TEST(PurchasePrices, TheWasPriceIsWorkedOutInBaseTen) {
    struct Case {
        const char* price;
        float discount;
        int digits;
        // Empty when there is no earlier price to show: a discount of 0 or less, of 1 or more, or
        // a price text that is empty.
        std::optional<double> value;
    };
    const Case cases[] = {
        {"4.99", 0.5f, 2, 9.99},          {"2.49", 0.5f, 2, 4.99},         {"3.00", 0.7f, 2, 10.99},
        {"500", 0.5f, 0, 1000.999},       {"4.99", 1.0f, 2, std::nullopt}, {"4.99", 0.0f, 2, std::nullopt},
        {"4.99", -0.2f, 2, std::nullopt}, {"4.99", 1.5f, 2, std::nullopt}, {"", 0.5f, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = InAppPurchasingManager::UndiscountedValue(c.price, c.discount, c.digits);
        // Stops the test on a mismatch, so the value read below is known to exist on both sides.
        ASSERT_EQ(got.has_value(), c.value.has_value()) << c.price << " at " << c.discount;
        if (got) {
            EXPECT_NEAR(*got, *c.value, 1e-9) << c.price << " at " << c.discount;
        }
    }
}

TEST_F(Purchases, PricesComeFromTheStoreInTheProductsCurrency) {
    engine::HeadlessPurchasingSettings s;
    // The catalogue replaces the store's own products: a currency with two decimals, one with
    // none, and a product whose price texts are empty.
    s.catalogue = std::vector<engine::HeadlessStoreProduct>{
        {"gems_pack_quorrin_1", "$4.99", "4.99", "USD", true},
        {"gems_pack_quorrin_2", "\u00A5500", "500", "JPY", true},
        {"gems_pack_quorrin_3", "", "", "EUR", true},
    };
    EXPECT_EQ(manager, nullptr);
    // A manager that has not been started has no product to look up and answers with empty text.
    InAppPurchasingManager idle;
    EXPECT_EQ(idle.GetLocalizedPrice("gems_pack_quorrin_1"), "");
    EXPECT_EQ(idle.GetLocalizedPriceWithDiscount(0.5f, "gems_pack_quorrin_1"), "");
    Start(s);
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_EQ(manager->GetLocalizedPrice("gems_pack_quorrin_1"), "$4.99");
    EXPECT_EQ(manager->GetLocalizedPriceWithDiscount(0.5f, "gems_pack_quorrin_1"), "$9.99");
    // 500 / 0.5 = 1000, ending .999, shown without decimals: 1,001.
    EXPECT_EQ(manager->GetLocalizedPriceWithDiscount(0.5f, "gems_pack_quorrin_2"), "\u00A51,001");
    EXPECT_EQ(manager->GetLocalizedPriceWithDiscount(1.0f, "gems_pack_quorrin_1"), "");
    EXPECT_EQ(manager->GetLocalizedPriceWithDiscount(0.5f, "unknown"), "");
    // A product without a price text: empty texts.
    EXPECT_EQ(manager->GetLocalizedPrice("gems_pack_quorrin_3"), "");
    EXPECT_EQ(manager->GetLocalizedPriceWithDiscount(0.5f, "gems_pack_quorrin_3"), "");
    // The device's locale gives the separators only.
    engine::HeadlessLocale german(*engine::Culture::Named("de-DE"));
    engine::Services::Set<engine::Locale>(&german);
    // The dollar sign stays in front because it belongs to the product's currency; the German
    // culture changes the decimal point to a comma.
    EXPECT_EQ(manager->GetLocalizedPriceWithDiscount(0.5f, "gems_pack_quorrin_1"), "$9,99");
}

TEST_F(Purchases, LookupsReadTheStoreRecord) {
    Start();
    ASSERT_NE(manager->GetGemsItemData("gems_pack_quorrin_2"), nullptr);
    EXPECT_EQ(manager->GetGemsItemData("gems_pack_quorrin_2")->quantity, 300);
    EXPECT_EQ(manager->GetGemsItemData("ios.gems_2"), nullptr);  // by the Android id on every platform
    EXPECT_EQ(manager->GetCoinsItemData("coins_pack_1")->quantity, 1000);
    // An id without a record gives null, so callers must check before reading it.
    EXPECT_EQ(manager->GetDailyBundleItemData(9), nullptr);
    // The list names gems_pack_quorrin_3, an id no sample record carries, so it is not a copy of
    // the records' ids.
    EXPECT_EQ(manager->GetBuyGemsPopupOffersId(),
              (std::vector<std::string>{"gems_pack_quorrin_1", "gems_pack_quorrin_2", "gems_pack_quorrin_3"}));
    EXPECT_TRUE(manager->ExistsItem("bundle_starter"));
    EXPECT_FALSE(manager->ExistsItem("coins_pack_1"));  // bought with gems, never registered
}

// ---- Starting up ----

TEST_F(Purchases, ReadyOnceTheStoreAnswersOrWithoutOne) {
    // isReady means that the game may go on, not that buying works; IsInitialized tells the
    // latter. A store that fails or stays silent must still let the game through.
    for (const char* how : {"ok", "fail", "never"}) {
        engine::HeadlessPurchasingSettings s;
        s.initialization = how;
        Start(s);
        if (std::string(how) == "never") {
            EXPECT_FALSE(manager->isReady) << how;
            // A silent store is given up after INITIALIZE_SECONDS; the extra half second takes the
            // clock past that limit.
            Run(static_cast<float>(InAppPurchasingManager::INITIALIZE_SECONDS) + 0.5f);
        }
        EXPECT_TRUE(manager->isReady) << how;
        EXPECT_EQ(manager->IsInitialized(), std::string(how) == "ok") << how;
    }
    // The live environment never gets the stand-in store.
    engine::HeadlessPurchasingSettings live;
    live.liveEnvironment = true;
    Start(live);
    EXPECT_TRUE(manager->isReady);
    EXPECT_FALSE(manager->IsInitialized());
    // Game services that could not start: ready without a store, nothing asked of it.
    GameServicesInitializer::isReady = false;
    GameServicesInitializer::servicesUnavailable = true;
    Start();
    EXPECT_TRUE(manager->isReady);
    EXPECT_FALSE(manager->IsInitialized());
    // The list records calls made to the store service; even an initialisation attempt would show
    // here.
    EXPECT_TRUE(shop->calls.empty());
}

// ---- Buying ----

TEST_F(Purchases, APaidPurchaseIsCreditedSavedAndReportedBeforeTheScreenHearsOfIt) {
    Start();
    std::vector<std::string> order;
    int gemsSeenByScreen = 0;
    manager->SetPurchaseCompletedListener([&] { order.push_back("listener"); });
    // The checks sit inside the callback because they are about the moment the screen hears of the
    // purchase: the gems and the credited mark must already be there, not just by the end of the
    // run.
    manager->BeginStorePurchase("gems_pack_quorrin_1", "ios.gems_1",
                                [&](bool ok, const std::string& item, const engine::PurchaseEvent* event) {
                                    order.push_back("callback");
                                    EXPECT_TRUE(ok);
                                    EXPECT_EQ(item, "gems_pack_quorrin_1");
                                    ASSERT_NE(event, nullptr);
                                    // The headless store numbers its transactions; a fresh ledger
                                    // starts with headless.1.
                                    EXPECT_EQ(event->transactionId, "headless.1");
                                    gemsSeenByScreen = store->nGems;
                                    EXPECT_TRUE(manager->IsCredited("headless.1"));
                                });
    Run(0.2f);
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "listener"}));
    // 50 gems at the start plus 60 from the pack.
    EXPECT_EQ(gemsSeenByScreen, 110);
    EXPECT_EQ(store->nGems, 110);
    EXPECT_TRUE(store->payer);
    // The credited id is in the saved settings too, which is what keeps a later start from
    // crediting it again.
    EXPECT_NE(settings.GetString(InAppPurchasingManager::CREDITED_TRANSACTIONS_KEY).find("headless.1"),
              std::string::npos);
    // No open transaction is left, so the store has been told that the purchase is complete.
    EXPECT_TRUE(shop->OpenTransactions().empty());
    ASSERT_EQ(Reports(), 1);
    const engine::SentRequest report = http.SentNamed("savePurchaseInfo")[0];
    EXPECT_EQ(report.Field("transactionId"), "headless.1");
    EXPECT_EQ(report.Field("price"), "0.99");
    EXPECT_EQ(report.Field("localizedPrice"), "$0.99");
    EXPECT_FALSE(report.HasField("lastModified"));
    EXPECT_FALSE(report.HasField("receipt"));
    EXPECT_TRUE(Sent("pf2_initiate_purchase"));
    EXPECT_TRUE(Sent("pf3_process_purchase"));
}

// The report goes into the credit's save and is sent at every start until the backend answers 200.
TEST_F(Purchases, AReportNotTakenIsSentAtEveryStartUntilTheBackendAnswers200) {
    // Looks for the transaction in the saved text rather than in memory, since a restart has just
    // that to go by.
    auto queued = [&] {
        const std::string text = settings.GetString(PlayerSaveKeys::KEY_SYNC_PENDING_CHANGES);
        return text.find("headless.1") != std::string::npos;
    };
    store->isPlayerLoggedIn = true;
    http.Script("savePurchaseInfo", engine::FakeReply::ConnectionError());
    Start();
    Buy("gems_pack_quorrin_1");
    Run(0.2f);
    // The failed attempt counts as sent, and the report stays queued.
    ASSERT_EQ(Reports(), 1);
    EXPECT_TRUE(queued());
    int reports = 1;
    // Four ways of not accepting a report: an HTTP error, a null reply, a well-formed answer whose
    // own status is 400, and text that is not JSON. A successful HTTP exchange alone must not
    // clear the queue.
    for (const engine::FakeReply& notTaken :
         {engine::FakeReply::Status(500), engine::FakeReply::Null(),
          engine::FakeReply::Text(R"({"status":400,"message":"bad"})"), engine::FakeReply::Text("<html>")}) {
        http.Script("savePurchaseInfo", notTaken);
        Start();  // the next start of the game
        Run(0.2f);
        // Exactly one more request per start; a retry within the same run would break the count.
        ASSERT_EQ(Reports(), ++reports);
        // The resent report keeps the transaction id and price of the purchase.
        EXPECT_EQ(http.SentNamed("savePurchaseInfo").back().Field("transactionId"), "headless.1");
        EXPECT_EQ(http.SentNamed("savePurchaseInfo").back().Field("price"), "0.99");
        EXPECT_TRUE(queued());
    }
    http.Script("savePurchaseInfo", engine::FakeReply::Text(R"({"status":200})"));
    Start();
    Run(0.2f);
    EXPECT_EQ(Reports(), ++reports);
    EXPECT_FALSE(queued());
    Start();
    Run(0.2f);
    EXPECT_EQ(Reports(), reports) << "taken: not sent again";
    EXPECT_EQ(store->nGems, 110) << "credited once";
}

// A purchase delivered again after its credit, whose report was never taken, sends the report.
TEST_F(Purchases, ARedeliveredCreditedPurchaseSendsItsReportNotYetTaken) {
    Start();
    // The event is built by hand and passed straight to ProcessPurchase, so the test decides when
    // the same transaction arrives again.
    engine::PurchaseEvent event;
    event.product = *shop->WithId("gems_pack_quorrin_1");
    event.transactionId = "T-9";
    http.Script("savePurchaseInfo", engine::FakeReply::ConnectionError());
    // Complete although the report fails: the result depends on the saved credit, not on the
    // backend, and the report waits in its queue.
    EXPECT_EQ(manager->ProcessPurchase(event), engine::PurchaseProcessingResult::Complete);
    Run(0.1f);
    ASSERT_EQ(Reports(), 1);
    http.Script("savePurchaseInfo", engine::FakeReply::Text(R"({"status":200})"));
    // The credit is skipped, as the transaction is already known, but the waiting report goes out
    // again.
    EXPECT_EQ(manager->ProcessPurchase(event), engine::PurchaseProcessingResult::Complete);
    Run(0.1f);
    EXPECT_EQ(Reports(), 2);
    // 50 + 60: the second delivery added nothing.
    EXPECT_EQ(store->nGems, 110);
    EXPECT_TRUE(store->pendingChanges.Entries(InAppPurchasingManager::PURCHASE_REPORTS_QUEUE).empty());
    EXPECT_EQ(manager->ProcessPurchase(event), engine::PurchaseProcessingResult::Complete);
    Run(0.1f);
    EXPECT_EQ(Reports(), 2) << "taken: a later delivery sends nothing";
}

// The daily bundle wins over the gem pack, so 20 gems are added instead of 650: 50 + 20 = 70. The
// report's name and price must come from that same record.
TEST_F(Purchases, TheLaterRecordOfASharedIdIsTheOneCredited) {
    Start();
    Buy("shared_id");
    Run(0.2f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(store->nGems, 70);
    // The player starts with the default coins and tickets, so the defaults serve as the baseline.
    EXPECT_EQ(store->nCoins, PlayerDataFields{}.nCoins + 8000);
    EXPECT_EQ(store->nBingoTickets, PlayerDataFields{}.nBingoTickets + 30);
    EXPECT_EQ(http.SentNamed("savePurchaseInfo")[0].Field("packName"), "coin_cruise_4.99");
    EXPECT_EQ(http.SentNamed("savePurchaseInfo")[0].Field("price"), "4.90");
    // Bundles are credited too.
    Buy("bundle_starter");
    Run(0.2f);
    // 70 + 100 from the starter bundle.
    EXPECT_EQ(store->nGems, 170);
}

TEST_F(Purchases, OnIosThePlatformsOwnIdIsBoughtAndTheEventsKeepTheirFields) {
    // Set before Start, as the manager registers one id per product with the store, the one for
    // the current platform.
    device.SetPlatform("iOS");
    Start();
    ASSERT_TRUE(manager->ExistsItem("ios.gems_1"));
    EXPECT_FALSE(manager->ExistsItem("gems_pack_quorrin_1"));
    manager->BeginStorePurchase("gems_pack_quorrin_1", "ios.gems_1",
                                [this](bool ok, const std::string& item, const engine::PurchaseEvent*) {
                                    answers.push_back({ok, item, {}});
                                });
    Run(0.2f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].ok);
    // The screen gets back the id that was bought, here the iOS one, although it passed both.
    EXPECT_EQ(answers[0].item, "ios.gems_1");
    EXPECT_EQ(store->nGems, 110);
    ASSERT_EQ(Reports(), 1);
    EXPECT_EQ(http.SentNamed("savePurchaseInfo")[0].Field("type"), "1");
    EXPECT_EQ(http.SentNamed("savePurchaseInfo")[0].Field("iapPack"), "ios.gems_1");
    const auto& events = analytics.events;
    const auto initiate =
        std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "pf2_initiate_purchase"; });
    ASSERT_NE(initiate, events.end());
    // The analytics event does not follow the platform: it carries the Android id and the text
    // "android" on iOS too, whereas the report above uses the iOS id and type 1.
    EXPECT_EQ(initiate->parameters, (std::vector<engine::AnalyticsParameter>{
                                        engine::AnalyticsParameter::Text("product_id", "gems_pack_quorrin_1"),
                                        engine::AnalyticsParameter::Text("platform", "android")}));
}

TEST_F(Purchases, AnAmountOfZeroOrLessCreditsNothing) {
    Start();
    // The records are swapped in after the store has started, so the store does not know these
    // ids. Calling ProcessPurchase directly gets round that; it needs just the id and the
    // transaction.
    StoreData odd = SampleStore();
    odd.gems.push_back({9, "Odd", -40, 1.0, "odd_pack", "ios.odd", ""});
    odd.daily_bundles.push_back({9, "Odd bundle", 0, -100, 5, "odd_bundle", "ios.odd_bundle", 1.0, 0});
    manager->storeData = odd;
    const int coins = store->nCoins;
    const int tickets = store->nBingoTickets;
    for (const char* id : {"odd_pack", "odd_bundle"}) {
        engine::PurchaseEvent event;
        event.product.definitionId = id;
        event.transactionId = std::string("T-") + id;
        // Nothing or little to credit still completes the purchase, otherwise the store would keep
        // it open.
        EXPECT_EQ(manager->ProcessPurchase(event), engine::PurchaseProcessingResult::Complete);
    }
    // Each amount is judged on its own: -40 gems, 0 gems and -100 coins are left out, while the
    // bundle's 5 tickets are still added.
    EXPECT_EQ(store->nGems, 50);
    EXPECT_EQ(store->nCoins, coins);
    EXPECT_EQ(store->nBingoTickets, tickets + 5);
}

TEST_F(Purchases, EveryOutcomeOfTheStoreIsCreditedExactlyOnce) {
    engine::HeadlessPurchasingSettings s;
    // One outcome is used up per purchase, in this order, so the four Buy calls below must keep
    // their order.
    s.outcomes = {"cancel", "fail", "pending", "success"};
    s.purchaseDelaySeconds = 5;
    Start(s);
    Buy("gems_pack_quorrin_1");
    Run(0.2f);
    Buy("gems_pack_quorrin_1");
    Run(0.2f);
    // A cancelled and a failed purchase leave both the balance and the backend untouched.
    EXPECT_EQ(store->nGems, 50);
    EXPECT_EQ(Reports(), 0);
    // Pending: the screen stops waiting at once; the payment is credited when it comes, centrally.
    Buy("gems_pack_quorrin_2");
    Run(0.2f);
    ASSERT_EQ(answers.size(), 3u);
    for (const Answer& a : answers) EXPECT_FALSE(a.ok);
    EXPECT_EQ(store->nGems, 50);
    // 0.2 of the 5 seconds have already passed, so the payment arrives within this run.
    Run(5.0f);
    // 50 + 300. The answer count stays at three, since the screen was already told no and must not
    // get a second answer.
    EXPECT_EQ(store->nGems, 350);
    EXPECT_EQ(answers.size(), 3u);
    EXPECT_EQ(Reports(), 1);
    Buy("gems_pack_quorrin_1");
    Run(0.2f);
    // 350 + 60.
    EXPECT_EQ(store->nGems, 410);
    EXPECT_EQ(Reports(), 2);
    EXPECT_TRUE(shop->OpenTransactions().empty());
}

TEST_F(Purchases, APurchaseLeftUnfinishedIsCreditedOnceAtTheNextStart) {
    engine::HeadlessPurchasingSettings s;
    // The store keeps the transaction in its ledger but sends no answer in this run.
    s.outcomes = {"unfinished"};
    Start(s);
    Buy("gems_pack_quorrin_2");
    Run(0.5f);
    EXPECT_EQ(store->nGems, 50);
    // Unanswered for a minute: the screen stops waiting (its overlay lifts).
    Run(static_cast<float>(InAppPurchasingManager::PURCHASE_ANSWER_SECONDS));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].ok);
    // Giving up on the answer does not close the transaction: it stays open for the next start.
    ASSERT_EQ(shop->OpenTransactions().size(), 1u);
    // Keeps the ledger as it is with the transaction open, to bring that state back after the
    // credit.
    std::filesystem::copy_file(ledger, ledger + ".copy");

    Start();  // the app killed and started again
    // 50 + 300, delivered during the frames that Start runs.
    EXPECT_EQ(store->nGems, 350);
    EXPECT_EQ(Reports(), 1);
    EXPECT_TRUE(shop->OpenTransactions().empty());
    // The delivery belongs to an earlier run's purchase, so no screen is called.
    EXPECT_EQ(answers.size(), 1u);

    // Killed after the credit was saved, before the store heard complete: delivered again, not credited.
    std::filesystem::copy_file(ledger + ".copy", ledger, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(ledger + ".copy");
    Start();
    EXPECT_EQ(store->nGems, 350);
    EXPECT_EQ(Reports(), 1);
    EXPECT_TRUE(shop->OpenTransactions().empty());
    // One more start shows that the repeated delivery was completed and does not come back.
    Start();
    EXPECT_EQ(store->nGems, 350);
}

TEST_F(Purchases, OneTransactionDeliveredTwiceIsCreditedOnce) {
    Start();
    engine::PurchaseEvent event;
    event.product = *shop->WithId("gems_pack_quorrin_1");
    event.transactionId = "T-7";
    EXPECT_EQ(manager->ProcessPurchase(event), engine::PurchaseProcessingResult::Complete);
    // The repeat must also return Complete: with Pending the store would keep the transaction open
    // and deliver it again.
    EXPECT_EQ(manager->ProcessPurchase(event), engine::PurchaseProcessingResult::Complete);
    EXPECT_EQ(store->nGems, 110);
    Run(0.1f);
    EXPECT_EQ(Reports(), 1);
    // Not in the store's data: paid for, so kept open with the store, nothing credited or reported.
    event.product.definitionId = "not_sold";
    event.transactionId = "T-8";
    EXPECT_EQ(manager->ProcessPurchase(event), engine::PurchaseProcessingResult::Pending);
    EXPECT_EQ(store->nGems, 110);
    // Marking it as credited would lose the payment, as a later delivery would then be completed
    // without a credit.
    EXPECT_FALSE(manager->IsCredited("T-8"));
    Run(0.1f);
    EXPECT_EQ(Reports(), 1);
}

TEST_F(Purchases, AStoreThatFailedToStartIsAskedAgainOneAttemptAtATime) {
    engine::HeadlessPurchasingSettings s;
    s.initialization = "fail";
    Start(s);
    ASSERT_TRUE(manager->StoreUnavailable());
    manager->RetryInitialization();
    manager->RetryInitialization();  // the first attempt has not been answered yet
    // One call from Start and one from the first retry; the second retry was dropped because an
    // attempt was still under way.
    EXPECT_EQ(std::count(shop->calls.begin(), shop->calls.end(), "initialize"), 2);
    Run(0.1f);
    EXPECT_TRUE(manager->StoreUnavailable());
    // Changes the running store, so the next attempt succeeds without a restart.
    shop->settings.initialization = "ok";
    manager->RetryInitialization();
    Run(0.1f);
    EXPECT_FALSE(manager->StoreUnavailable());
    EXPECT_TRUE(manager->IsInitialized());
    manager->RetryInitialization();  // up: nothing to do
    // The count rose by one for the successful attempt and stays there once the store is up.
    EXPECT_EQ(std::count(shop->calls.begin(), shop->calls.end(), "initialize"), 3);
    Buy("gems_pack_quorrin_1");
    Run(0.1f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].ok);
}

TEST_F(Purchases, ADeliveryWithNoScreenWaitingIsCreditedCentrally) {
    Start();
    // Goes round the manager, so no callback is waiting when the delivery arrives.
    shop->InitiatePurchase("gems_pack_quorrin_1");  // a purchase this run's screens did not start
    Run(0.2f);
    EXPECT_EQ(store->nGems, 110);
    // A screen waiting for one product hears nothing of another's delivery; its own answer comes once.
    Buy("gems_pack_quorrin_2");
    shop->InitiatePurchase("gems_pack_quorrin_1");
    Run(0.2f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].item, "gems_pack_quorrin_2");
    // 110 + 300 + 60: both purchases are credited, though just one of them had a screen waiting.
    EXPECT_EQ(store->nGems, 470);
    // A screen gone by its answer is not called.
    auto* screen = Add<engine::Behaviour>("Screen");
    bool called = false;
    // The screen is passed as the callback's owner, which lets the manager tell that it is gone.
    manager->BeginStorePurchase(
        "gems_pack_quorrin_1", "", [&](bool, const std::string&, const engine::PurchaseEvent*) { called = true; },
        screen);
    // Destroyed before any frame runs, so the answer comes after the screen has gone.
    screen->object().Destroy();
    Run(0.2f);
    EXPECT_FALSE(called);
    // 470 + 60: the credit does not depend on the screen.
    EXPECT_EQ(store->nGems, 530);
}

TEST_F(Purchases, AFailedSaveLeavesThePurchasePendingUntilASaveGoesThrough) {
    Start();
    // The credit reaches the balance in memory but can't be saved. Confirming now would lose the
    // payment if the app were killed, so the transaction stays open.
    settings.SetFailSave(true);
    Buy("gems_pack_quorrin_1");
    Run(0.2f);
    EXPECT_EQ(store->nGems, 110);
    ASSERT_EQ(shop->OpenTransactions().size(), 1u);
    settings.SetFailSave(false);
    // No new purchase or restart is needed: once saving works again, the manager confirms the
    // purchase it held back.
    Run(0.1f);
    EXPECT_TRUE(shop->OpenTransactions().empty());
    EXPECT_EQ(shop->calls.back(), "confirm headless.1");
    // The later save confirms the existing credit and does not add the gems again.
    EXPECT_EQ(store->nGems, 110);
}

TEST_F(Purchases, NotInitialisedEveryPurchaseFailsAtOnce) {
    engine::HeadlessPurchasingSettings s;
    s.initialization = "fail";
    Start(s);
    Buy("gems_pack_quorrin_1");
    // No frame has run since Buy, so the answer came from within the call itself.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].ok);
    // The refusal carries no item id, so a screen can't identify the product from it.
    EXPECT_EQ(answers[0].item, "");
    // The attempt is logged before the store's state stops it.
    EXPECT_TRUE(Sent("pf2_initiate_purchase"));
    Start();
    // A working store refuses an id it does not sell in the same immediate way.
    Buy("unknown_pack");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].ok);
}

TEST_F(Purchases, GemPurchasesOfTicketsAndCoins) {
    Start();
    auto* wallet = Add<CurrenciesManager>("CurrenciesManager");
    const int tickets = store->nBingoTickets;
    // The type is matched without regard to case: "TICKETS" and "Coins" both work. The call costs
    // 10 gems and gives 20 tickets, taking the gems from 50 to 40 with no store involved.
    manager->BeginLocalPurchase("TICKETS", "tickets_pack_1", 10, 20, {}, {}, 10);
    EXPECT_EQ(store->nBingoTickets, tickets + 20);
    EXPECT_EQ(store->nGems, 40);
    EXPECT_TRUE(Sent("buy_tickets"));
    manager->BeginLocalPurchase("Coins", "coins_pack_1", 10, 1000, {}, {}, 10);
    EXPECT_EQ(store->nGems, 30);
    EXPECT_TRUE(Sent("buy_coins"));
    // Taken after the two purchases, so that the check below sees events from the last call alone.
    const std::size_t events = analytics.events.size();
    // Gems can't be bought with gems: this type is ignored, with nothing charged and no event
    // sent.
    manager->BeginLocalPurchase("gems", "gems_pack_quorrin_1", 10, 60, {}, {}, 10);
    EXPECT_EQ(store->nGems, 30);
    EXPECT_EQ(analytics.events.size(), events);
    (void)wallet;
}

}  // namespace
