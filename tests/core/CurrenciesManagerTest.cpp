/*
 * Checks the wallet component against the player record it edits: a call changes the amounts in
 * the record at once, and the next engine step clamps negative amounts to zero and saves. The
 * fixture puts an analytics fake behind the service and uses the settings fake to count saves. A
 * test sets the amounts with Hold, calls the wallet, reads the record, then steps the engine and
 * reads again. A recording display stands in for the screen, to tell calls that change the record
 * from those that only show something.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/CurrenciesManager.h"
#include "core/GlobalVars.h"
#include "core/PlayerSaveKeys.h"
#include "core/StoreFixture.h"
#include "platform/headless/HeadlessAnalytics.h"
#include "platform/services.h"

using engine::AnalyticsParameter;

namespace {

class WalletTest : public StoreFixture {
  protected:
    engine::HeadlessAnalytics analytics;
    CurrenciesManager* wallet = nullptr;

    void SetUp() override {
        StoreFixture::SetUp();
        engine::Services::Set<engine::Analytics>(&analytics);
        GlobalVars::configured.bingoGameEnv = BingoGameEnv::live;  // events reach the service only in live
        Add<GlobalVars>("GlobalVars");
        wallet = Add<CurrenciesManager>("CurrenciesManager");
        engine.Step(0.016f);
        // The first frame has run by now, so a test that expects one save counts only the saves of
        // its own steps.
        settings.saves = 0;
    }
    void TearDown() override {
        // The configuration is static and outlives the test, so the live environment would leak
        // into later tests without this reset.
        GlobalVars::configured = {};
        StoreFixture::TearDown();
    }
    // Writes the record directly, so the wallet sends no event and makes no display call for the
    // starting amounts.
    void Hold(int tickets, int coins, int gems) {
        store->nBingoTickets = tickets;
        store->nCoins = coins;
        store->nGems = gems;
    }
};

// Holding exactly the price is enough: 5 tickets cover 5 but not 6.
TEST_F(WalletTest, AffordabilityQueriesCompareWithTheRecord) {
    Hold(5, 100, 3);
    EXPECT_TRUE(wallet->HasEnoughTickets(5));
    EXPECT_FALSE(wallet->HasEnoughTickets(6));
    EXPECT_TRUE(wallet->HasEnoughCoins(100));
    EXPECT_FALSE(wallet->HasEnoughCoins(101));
    EXPECT_TRUE(wallet->HasEnoughGems(3));
    EXPECT_FALSE(wallet->HasEnoughGems(4));
    EXPECT_EQ(wallet->GetTicketsAmount(), 5);
    EXPECT_EQ(wallet->GetCoinsAmount(), 100);
    EXPECT_EQ(wallet->GetGemsAmount(), 3);
}

TEST_F(WalletTest, BuyCoinsCreditsSpendsSavesOnceAndReports) {
    Hold(0, 0, 25);
    // Pays 20 gems for 1000 coins, so the 25 gems held drop to 5.
    wallet->BuyCoins(1000, 20, {10, 10}, 10);
    EXPECT_EQ(store->nCoins, 1000);
    EXPECT_EQ(store->nGems, 5);
    engine.Step(0.016f);
    // The credit and the spend fall in the same frame and share one save.
    EXPECT_EQ(settings.saves, 1);
    EXPECT_EQ(settings.GetInt(PlayerSaveKeys::KEY_NCOINS), 1000);

    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].name, "earned_coins");
    EXPECT_EQ(analytics.events[0].parameters, (std::vector{AnalyticsParameter::Text("source", "buy_coins"),
                                                           AnalyticsParameter::Integer("amount", 1000)}));
    EXPECT_EQ(analytics.events[1].name, "spend_gems");
    EXPECT_EQ(analytics.events[1].parameters,
              (std::vector{AnalyticsParameter::Text("sink", "buy_coins"), AnalyticsParameter::Integer("amount", 20)}));
}

TEST_F(WalletTest, BuyTicketsSpendsGemsEvenWhenTooFewAndTheSaveClampsToZero) {
    Hold(0, 0, 5);
    // The purchase goes through without a check of the gems held: 5 - 20 leaves -15 in the record
    // until the save in the next step. A caller that wants to refuse it has to ask HasEnoughGems
    // first.
    wallet->BuyTickets(30, 20, {}, 3);
    EXPECT_EQ(store->nBingoTickets, 30);
    EXPECT_EQ(store->nGems, -15);
    engine.Step(0.016f);
    EXPECT_EQ(store->nGems, 0);
    EXPECT_EQ(analytics.EventNames(), (std::vector<std::string>{"earned_tickets", "spend_gems"}));
}

TEST_F(WalletTest, ConsumeBelowZeroIsClampedByTheNextSave) {
    Hold(3, 0, 0);
    // Code that reads the record later in the same frame sees 3 - 5 = -2, not 0.
    wallet->ConsumeTickets(5);
    EXPECT_EQ(store->nBingoTickets, -2);
    engine.Step(0.016f);
    EXPECT_EQ(store->nBingoTickets, 0);
}

// Counters stop at the int range instead of wrapping around.
TEST_F(WalletTest, CountersSaturate) {
    struct Case {
        int held;
        bool add;
        int amount;
        int expected;
    } cases[] = {
        {INT_MAX - 5, true, 10, INT_MAX},
        {INT_MAX, true, INT_MAX, INT_MAX},
        {INT_MIN + 5, false, 10, INT_MIN},
        {0, false, INT_MIN, INT_MAX},  // spending a negative amount is a credit, held at the top
        {10, true, -3, 7},
    };
    // The result is checked before a frame is stepped, as the save would lift INT_MIN to 0 and
    // hide the saturated value. In the row that spends INT_MIN the true result is one above
    // INT_MAX, and negating the amount as an int would itself overflow.
    for (const Case& c : cases) {
        store->nCoins = c.held;
        if (c.add) wallet->AddCoins(c.amount, 1, {});
        else wallet->ConsumeCoins(c.amount);
        EXPECT_EQ(store->nCoins, c.expected) << c.held << (c.add ? " + " : " - ") << c.amount;
    }
}

// Records what the wallet tells the screen showing its amounts.
class RecordingDisplay : public CurrenciesDisplay {
  public:
    std::vector<std::string> events;
    void AddTickets(int amount, int icons, engine::Vec2) override { Note("tickets+", amount, icons); }
    void AddCoins(int amount, int icons, engine::Vec2) override { Note("coins+", amount, icons); }
    void AddGems(int amount, int icons, engine::Vec2) override { Note("gems+", amount, icons); }
    void AddXP(int amount, int icons, engine::Vec2) override { Note("xp+", amount, icons); }
    // The two spellings let a test tell whether the wallet asked for the counter to be changed.
    void UpdateTicketsHud(bool addToCounter) override { events.push_back(addToCounter ? "tickets=" : "tickets"); }
    void UpdateCoinsHud() override { events.push_back("coins="); }
    void UpdateGemsHud() override { events.push_back("gems="); }

  private:
    void Note(const char* kind, int amount, int icons) {
        // AddGems(3, 1, {}) is noted as "gems+3/1": the amount, then the icon count.
        events.push_back(kind + std::to_string(amount) + "/" + std::to_string(icons));
    }
};

TEST_F(WalletTest, RegisteredDisplayHearsEveryChangeAndDisplayOnlyCallsLeaveTheRecord) {
    Hold(10, 50, 7);
    auto* display = Add<RecordingDisplay>("CurrenciesHud");
    wallet->SetCurrenciesHud(display);

    // Only the display hears of this, so the record stays at 50 coins.
    wallet->AddUICoinsOnly(50, 5, {});
    EXPECT_EQ(store->nCoins, 50);
    wallet->AddGems(3, 1, {});
    EXPECT_EQ(store->nGems, 10);
    // Spending refreshes the display without passing an amount, so these three calls are noted as
    // "tickets=", "coins=" and "gems=".
    wallet->ConsumeTickets(4);
    wallet->ConsumeCoins(1);
    wallet->ConsumeGems(2);
    wallet->AddUIXPOnly(30, 2, {});
    EXPECT_EQ(display->events,
              (std::vector<std::string>{"coins+50/5", "gems+3/1", "tickets=", "coins=", "gems=", "xp+30/2"}));

    display->object().Destroy();
    // The step completes the destruction, after which the wallet's reference reads as null.
    engine.Step(0.016f);
    EXPECT_EQ(wallet->currenciesHudManager.get(), nullptr);
    wallet->AddGems(5, 1, {});  // no display: the record still changes and is saved
    // 7 + 3 - 2 + 5 gems.
    EXPECT_EQ(store->nGems, 13);
    // Zeroed after AddGems and before the step, so the one save counted shows that the step does
    // the saving.
    settings.saves = 0;
    engine.Step(0.016f);
    EXPECT_EQ(settings.saves, 1);
}

}  // namespace
