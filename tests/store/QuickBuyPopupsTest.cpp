/*
 * Opens the store's small popups on a canvas and buys through them, with a headless shop and
 * device standing in for the platform services. The fixture wires a purchasing manager with fixed
 * store data, a wallet and a recording HUD. The tests then create a popup, call Init, press a row
 * by number and step the engine while the delayed parts of a purchase run. Balances are read from
 * the shared store object and timing from the engine clock. Services and store data are in place
 * before the first step, since the fixture expects the manager to be initialized after its opening
 * frames.
 */
#include <memory>

#include "core/CurrenciesManager.h"
#include "core/GameServicesInitializer.h"
#include "core/StoreFixture.h"
#include "platform/frame.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessPurchasing.h"
#include "platform/services.h"
#include "store/InAppPurchasingManager.h"
#include "store/StorePopups.h"

namespace {

// One step lasts about 0.0167 s, so the 0.02 s tolerances in the timing checks leave room for
// roughly one frame.
constexpr float kQuickBuyFrame = 1.0f / 60.0f;

// Records what the wallet tells the screen, and when.
class RecordingDisplay : public CurrenciesDisplay {
  public:
    struct Gems {
        int amount;
        engine::Vec2 origin;
        double at;
    };
    std::vector<Gems> gems;
    void AddTickets(int, int, engine::Vec2) override {}
    void AddCoins(int, int, engine::Vec2) override {}
    // The time comes from the engine clock at the moment of the call, so a test can compare it
    // with the times of the popup's callbacks.
    void AddGems(int amount, int, engine::Vec2 origin) override {
        gems.push_back({amount, origin, engine::Engine::Current().time()});
    }
    void AddXP(int, int, engine::Vec2) override {}
    void UpdateTicketsHud(bool) override {}
    void UpdateCoinsHud() override {}
    void UpdateGemsHud() override {}
};

class QuickBuy : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        device.SetPlatform("Android");
        engine::Services::Set<engine::Device>(&device);
        engine::Services::Set<engine::Purchasing>(&shop);
        GameServicesInitializer::isReady = true;
        StoreData s;
        // The data carries the edge cases: 3.9 has a fraction to cut off, "Coins 6" has no
        // picture, and the coin offers below list five ids for a popup of three rows.
        s.coins = {{1, "coins_a", "Coins 1", 1000, 3.9, ""},
                   {2, "coins_b", "Coins 6", 5000, 20, ""},
                   {3, "coins_c", "Coins 3", 9000, 40, ""},
                   {4, "coins_d", "Coins 4", 20000, 80, ""}};
        s.tickets = {{1, "tickets_a", "Tickets 2", 20, 10, ""}};
        s.no_more_coins_popup_offers = {"coins_a", "coins_b", "coins_c", "coins_d", "coins_a"};
        // The second id has no record in s.tickets, so the ticket popup finds one pack out of two.
        s.no_more_tickets_popup_offers = {"tickets_a", "missing_pack"};
        for (int i = 1; i <= 3; ++i)
            s.gems.push_back({i, "Gems " + std::to_string(i), 100 * i, 0.99, "gems_pack_quorrin_" + std::to_string(i),
                              "ios.quorrin_" + std::to_string(i), ""});
        purchasing = Add<InAppPurchasingManager>("InAppPurchasingManager");
        purchasing->storeData = s;
        wallet = Add<CurrenciesManager>("CurrenciesManager");
        display = Add<RecordingDisplay>("Hud");
        wallet->SetCurrenciesHud(display);
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        Run(0.1f);
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against a
        // store that did not start.
        ASSERT_TRUE(purchasing->IsInitialized());
    }
    void TearDown() override {
        // The store goes with the fixture, before the engine.
        purchasing->object().Destroy();
        // The step lets the engine finish with the destroyed manager while shop and device, which
        // are members of this fixture, still exist.
        engine.Step(kQuickBuyFrame);
        StoreFixture::TearDown();
    }
    void Run(float seconds) {
        // The margin of 1e-6 keeps rounding from adding a frame: 0.1 s is six steps of 1/60 s, and
        // a sum that falls a hair short must not start a seventh.
        const double end = engine.time() + seconds;
        while (engine.time() < end - 1e-6) engine.Step(kQuickBuyFrame);
    }
    // Builds the popup's template under the given title and instantiates it on the canvas. The
    // caller still has to call Init, and must not keep the raw pointer past the popup's exit.
    template <class T>
    T* Make(const char* title) {
        engine::ScreenObject* o = canvas->Instantiate(SmallPopup::Template<T>(title, false), title);
        return o->GetComponent<T>();
    }
    static std::string TextAt(engine::ScreenObject* row, const char* path) {
        engine::ScreenObject* o = row ? row->Find(path) : nullptr;
        const auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }

    // The service registry holds the addresses of these two, so they have to outlive every object
    // that uses them.
    engine::HeadlessDevice device;
    engine::HeadlessPurchasing shop;
    InAppPurchasingManager* purchasing = nullptr;
    CurrenciesManager* wallet = nullptr;
    RecordingDisplay* display = nullptr;
    engine::ScreenObject* canvas = nullptr;
};

TEST_F(QuickBuy, RowsShowTheFirstThreeOffersWithTruncatedPricesAndPicturesByName) {
    auto* popup = Make<BuyCoinsPopupScript>("Buy coins");
    popup->Init(nullptr, nullptr);
    for (int row = 1; row <= 3; ++row) ASSERT_TRUE(popup->ItemTransform(row)->activeSelf()) << row;
    EXPECT_EQ(TextAt(popup->ItemTransform(1), "amount/text"), "x1000");
    EXPECT_EQ(TextAt(popup->ItemTransform(1), "buy button/content/cost text"), "3");
    EXPECT_EQ(TextAt(popup->ItemTransform(3), "buy button/content/cost text"), "40");
    EXPECT_EQ(popup->ItemTransform(1)->Find("image")->GetComponent<engine::Image>()->sprite, popup->pack1Sprite);
    EXPECT_EQ(popup->ItemTransform(3)->Find("image")->GetComponent<engine::Image>()->sprite, popup->pack3Sprite);
    // "Coins 6" is none of the five pictures.
    EXPECT_FALSE(popup->ItemTransform(2)->Find("image")->activeSelf());
    // Rows count from 1 to 3. The fourth and fifth offers of the list get no row, and asking for
    // one gives null.
    EXPECT_EQ(popup->ItemTransform(4), nullptr);
}

TEST_F(QuickBuy, AShortListOrAMissingPackShowsOnlyTheRowsFound) {
    auto* popup = Make<BuyTicketsPopupScript>("Buy tickets");
    popup->Init(nullptr, nullptr);
    EXPECT_TRUE(popup->ItemTransform(1)->activeSelf());
    EXPECT_FALSE(popup->ItemTransform(2)->activeSelf());
    EXPECT_FALSE(popup->ItemTransform(3)->activeSelf());
    // Row 2's id has no record and row 3 has no id at all. Pressing either must neither take gems
    // nor close the popup.
    const int gems = store->nGems;
    popup->OnItemBuyButtonClicked(2);
    popup->OnItemBuyButtonClicked(3);
    EXPECT_EQ(store->nGems, gems);
    EXPECT_FALSE(popup->IsExiting());
}

TEST_F(QuickBuy, BuyingWithGems) {
    struct Case {
        const char* name;
        int gems;
        bool buys;
    };
    // The charge is the truncated price: with 3 gems the 3.9 pack leaves 0, while 2 gems are
    // refused and stay untouched.
    for (const Case c : {Case{"exactly the price (3.9 costs 3)", 3, true}, Case{"too few", 2, false}}) {
        store->nGems = c.gems;
        const int coins = store->nCoins;
        int noGems = 0;
        auto* popup = Make<BuyCoinsPopupScript>("Buy coins");
        // The first callback is the one the popup calls when the gems do not suffice.
        popup->Init([&noGems] { ++noGems; }, nullptr);
        popup->OnItemBuyButtonClicked(1);
        if (c.buys) {
            EXPECT_EQ(store->nGems, 0) << c.name;
            EXPECT_EQ(store->nCoins, coins + 1000) << c.name;
            EXPECT_EQ(noGems, 0) << c.name;
            // After a purchase the popup stays for a moment: it is still open at 0.15 s and
            // leaving by 0.25 s. A refusal closes it at once.
            Run(0.15f);
            EXPECT_FALSE(popup->IsExiting()) << c.name;
            // The popup may be destroyed during the next run, so it is followed through a weak
            // handle that turns null.
            engine::Weak<BuyCoinsPopupScript> handle(popup);
            Run(0.1f);
            EXPECT_TRUE(!handle.get() || handle->IsExiting()) << c.name;
        } else {
            EXPECT_EQ(store->nGems, c.gems) << c.name;
            EXPECT_EQ(store->nCoins, coins) << c.name;
            EXPECT_EQ(noGems, 1) << c.name;
            EXPECT_TRUE(popup->IsExiting()) << c.name;
        }
        // Gives the closing popup time to go before the next case opens its own.
        Run(1.0f);
    }
}

TEST_F(QuickBuy, AGemPurchaseShowsItsGemsFromThePressedRowThenConfirms) {
    auto* popup = Make<BuyGemsPopupScript>("Buy gems");
    std::vector<std::pair<std::string, double>> steps;
    // Returns a callback that stores its label with the engine time. It captures the label pointer
    // by value, which works because the labels are string literals.
    auto note = [&](const char* what) {
        return [&steps, what] { steps.push_back({what, engine::Engine::Current().time()}); };
    };
    popup->SetStorePurchaseStartedCallback(note("started"));
    popup->SetStorePurchaseFinishedCallback(note("finished"));
    popup->SetStorePurchaseConfirmedCallback(note("confirmed"));
    popup->Init();
    EXPECT_EQ(TextAt(popup->ItemTransform(2), "buy button/content/cost text"), "$0.99");
    const engine::Vec2 row2 = popup->GetCardRewardPosition(2);
    EXPECT_NE(row2, popup->GetCardRewardPosition(1));
    // Zero is no row, and the position then falls back to the zero vector.
    EXPECT_EQ(popup->GetCardRewardPosition(0), engine::Vec2{});
    engine::Weak<BuyGemsPopupScript> handle(popup);
    const int gems = store->nGems;
    const double t0 = engine.time();
    popup->OnItemBuyButtonClicked(2);
    Run(0.2f);
    EXPECT_TRUE(shop.calls.empty() || shop.calls.back() == "initialize");  // the store waits 0.25 s
    Run(0.1f);
    ASSERT_EQ(shop.calls.back(), "purchase gems_pack_quorrin_2");
    // Credited by the purchasing manager as soon as it is delivered; the popup only shows it.
    EXPECT_EQ(store->nGems, gems + 200);
    Run(2.0f);
    // Unchanged after the gems were shown: the display must not credit the 200 a second time.
    EXPECT_EQ(store->nGems, gems + 200);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].first, "started");
    EXPECT_NEAR(steps[0].second, t0, 1e-6);
    // Finished 0.5 s after the result, the gems 0.25 s later, exit and confirmation 0.55 s after that.
    const double result = steps[1].second - 0.5;
    EXPECT_EQ(steps[1].first, "finished");
    EXPECT_NEAR(result - t0, 0.25, 0.05);
    ASSERT_EQ(display->gems.size(), 1u);
    EXPECT_EQ(display->gems[0].amount, 200);
    // The gems reach the HUD 0.5 + 0.25 = 0.75 s after the result, and the confirmation comes at
    // 0.75 + 0.55 = 1.3 s.
    EXPECT_NEAR(display->gems[0].at - result, 0.75, 0.02);
    EXPECT_EQ(display->gems[0].origin, row2);
    EXPECT_EQ(steps[2].first, "confirmed");
    EXPECT_NEAR(steps[2].second - result, 1.3, 0.02);
    EXPECT_TRUE(!handle.get() || handle->IsExiting());
}

TEST_F(QuickBuy, ThePurchaseConfirmationsPanelIsSizedToItsTitleTextAndContinue) {
    auto* popup = Make<PurchaseConfirmationPopupScript>("Purchase complete");
    Run(1.0f);
    const engine::Rect panel = engine.WorldRect(*popup->panel.get());
    engine::ScreenObject* parts[] = {&popup->titleText->object(), &popup->bodyText->object(),
                                     popup->panel->Find("ContinueButton")};
    // Top starts at the panel's lower edge and bottom at its upper edge, so the first part
    // measured replaces both. Y grows upwards here.
    float top = panel.min.y, bottom = panel.max.y;
    for (engine::ScreenObject* part : parts) {
        // Find may come back empty for the button, and the rectangle below dereferences the part.
        ASSERT_NE(part, nullptr);
        const engine::Rect r = engine.WorldRect(*part);
        EXPECT_TRUE(panel.Contains(r.min) && panel.Contains(r.max)) << part->name;
        top = std::max(top, r.max.y);
        bottom = std::min(bottom, r.min.y);
    }
    EXPECT_FALSE(popup->bodyText->Overflows(popup->bodyText->fontSize));
    // A margin above the title and below the button, no empty half.
    EXPECT_LE(panel.max.y - top, 80) << "above the title";
    EXPECT_LE(bottom - panel.min.y, 80) << "below Continue";
    EXPECT_LT(panel.Size().y, 800);
}

TEST_F(QuickBuy, WhileTheStoreIsDownTheGemsPopupSaysSoSellsNothingAndAsksItAgain) {
    // The manager from SetUp is already initialized, so a new one has to meet the failing store.
    purchasing->object().Destroy();
    engine.Step(kQuickBuyFrame);
    shop.settings.initialization = "fail";
    purchasing = Add<InAppPurchasingManager>("InAppPurchasingManager");
    // An empty record is assigned first, so that the arrow on the next line has something to write
    // into.
    purchasing->storeData = StoreData{};
    purchasing->storeData->gems = {{1, "Gems 1", 100, 0.99, "gems_pack_quorrin_1", "ios.quorrin_1", ""}};
    Run(0.2f);
    ASSERT_TRUE(purchasing->StoreUnavailable());
    auto* popup = Make<BuyGemsPopupScript>("Buy gems");
    popup->Init();
    EXPECT_EQ(popup->bodyText->text, "Store unavailable");
    popup->OnItemBuyButtonClicked(1);
    // Longer than the 0.25 s a purchase waits before it asks the store, so a wrongly started one
    // would be counted.
    Run(0.5f);
    EXPECT_FALSE(popup->PurchaseRunning());
    EXPECT_EQ(shop.purchasesStarted, 0);
    shop.settings.initialization = "ok";
    popup->Init();  // opened again: asked again
    Run(0.2f);
    EXPECT_EQ(popup->bodyText->text, "Out of gems");
    EXPECT_EQ(TextAt(popup->ItemTransform(1), "buy button/content/cost text"), "$0.99");
}

TEST_F(QuickBuy, AFailedGemPurchaseFinishesAtOnceAndStaysOpen) {
    // With the order cancelled, the finished callback still runs once so that the caller can lift
    // its waiting state, but the confirmation does not.
    shop.settings.outcomes = {"cancel"};
    auto* popup = Make<BuyGemsPopupScript>("Buy gems");
    int finished = 0, confirmed = 0;
    popup->SetStorePurchaseFinishedCallback([&] { ++finished; });
    popup->SetStorePurchaseConfirmedCallback([&] { ++confirmed; });
    popup->Init();
    const int gems = store->nGems;
    popup->OnItemBuyButtonClicked(1);
    Run(1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(store->nGems, gems);
    EXPECT_FALSE(popup->IsExiting());
    EXPECT_FALSE(popup->PurchaseRunning());  // another try is possible
}

}  // namespace
